/*
 * Keeps one process-wide set of services that the setters replace and the getters lend out as
 * plain pointers. The set shares ownership of each service, so replacing one may destroy it.
 */
#include "platform/services/Services.h"

#include <stdexcept>

#include "platform/services/AdMediationService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalGamesService.h"

namespace engine {
namespace {

struct Installed {
    std::shared_ptr<AdMediationService> ads;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<GamesService> games;
    Services::UrlOpen urlOpener;
};

// The set is built on first use, so it is ready even when called during another file's static
// initialisation.
Installed& installed() {
    static Installed services;
    return services;
}

}  // namespace

AdMediationService* Services::ads() {
    // The pointer is borrowed: fetch it again for each use, since a later setAds() can end its
    // life.
    return installed().ads.get();
}
AnalyticsService* Services::analytics() {
    return installed().analytics.get();
}
GamesService* Services::games() {
    return installed().games.get();
}

void Services::setAds(std::shared_ptr<AdMediationService> service) {
    installed().ads = std::move(service);
}
void Services::setAnalytics(std::shared_ptr<AnalyticsService> service) {
    installed().analytics = std::move(service);
}
void Services::setGames(std::shared_ptr<GamesService> service) {
    installed().games = std::move(service);
}

void Services::installStandIns() {
    // All three slots are overwritten, so a service installed earlier is dropped; the URL opener
    // is left as it was.
    setAds(DesktopAds::fromSettings());
    setAnalytics(std::make_shared<LocalAnalytics>());
    setGames(LocalGamesService::fromSettings());
}

void Services::setUrlOpener(UrlOpen opener) {
    installed().urlOpener = std::move(opener);
}

bool Services::openUrl(const std::string& url) {
    // Reports a missing opener by exception, which keeps a false result for an opener that ran and
    // failed.
    if (!installed().urlOpener) throw std::runtime_error("no URL opener is installed");
    return installed().urlOpener(url);
}

}  // namespace engine
