#pragma once
// Where the game finds its outside services: the ad mediation service, the
// analytics service, the games service and the URL opener. Each new Runtime
// installs the desktop stand-ins (DesktopAds, LocalAnalytics,
// LocalGamesService); a test or another platform replaces them afterwards.
// A service that is not installed is null: callers treat that as a failure
// (no ads, no rewards, no events), never as a crash.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdMediationService;
class AnalyticsService;
class GamesService;

class Services {
  public:
    // The installed services; null when none is installed.
    static AdMediationService* ads();
    static AnalyticsService* analytics();
    static GamesService* games();

    // Installs a service; null removes it.
    static void setAds(std::shared_ptr<AdMediationService> service);
    static void setAnalytics(std::shared_ptr<AnalyticsService> service);
    static void setGames(std::shared_ptr<GamesService> service);
    // Installs fresh desktop stand-ins for all three (a new Runtime does this).
    static void installStandIns();

    // Opens an address in the system's browser or store; false when it did not open.
    using UrlOpen = std::function<bool(const std::string& url)>;
    // Installs the URL opener; empty removes it.
    static void setUrlOpener(UrlOpen opener);
    // Opens url through the installed opener; throws std::runtime_error when none is installed.
    static bool openUrl(const std::string& url);
};

}  // namespace engine
