#pragma once
// The desktop build's ad mediation service: house ads drawn by the game. This
// is the plain state of the ads (which banner, interstitial, native panels,
// icons and rewarded video are up, and their real-time clocks); the overlay
// that draws them over every scene reads it. Rules:
// - one banner at a time, at the bottom of the screen;
// - one full-screen ad at a time (interstitial or rewarded video); the
//   interstitial can be closed once it has been up for 2 s of real time;
// - a rewarded video counts down 5 s of real time; watched to the end it
//   closes and delivers "onRewardedVideoAdCompleted" to the reward listener;
//   skipped, it closes and nothing is delivered;
// - native ads (one per placement) sit inside their anchor, icon ads on
//   theirs, and go when the anchor is destroyed.
// A request at a placement index the settings do not list, or any show or
// load while ads are switched off (--no-ads), throws with a message saying so;
// hiding never fails.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/AdMediationService.h"

namespace engine {

class Object;
class Settings;

class DesktopAds : public AdMediationService {
  public:
    // The placement indices of each kind of ad; a kind without a list takes every index.
    struct Placements {
        std::optional<std::set<int>> banner, interstitial, native, icon, rewarded;
        // From the settings "ads.placements.KIND" (a JSON list of whole numbers); a
        // malformed list is one error line and that kind takes every index.
        static Placements fromSettings(const Settings& settings);
    };

    static constexpr double interstitialCloseDelay = 2.0;  // real seconds
    static constexpr double rewardedLength = 5.0;          // real seconds

    DesktopAds(Placements placements, std::string ratingUrl, std::string otherGamesUrl);
    // A stand-in configured from Settings::shared() ("ads.*" keys, docs/settings.md).
    static std::shared_ptr<DesktopAds> fromSettings();

    // --- AdMediationService ------------------------------------------------------
    void initialize(bool userConsent) override;
    void setRewardListener(Object* listener) override;
    void showBanner(int placement) override;
    void hideBanner() override;
    void showInterstitial(int placement) override;
    void showNativeAd(Object* anchor, int placement) override;
    void hideNativeAd(int placement) override;
    void showIconAd(Object* anchor, int placement) override;
    void destroyIconAd(Object* anchor, int placement) override;
    void loadRewardedVideo(int placement) override;
    void showRewardedVideo(int placement) override;
    bool isRewardedVideoAvailable(int placement) override;
    bool isHideAds() override;
    bool fullScreenShown() const override { return interstitial_ || rewarded_; }
    // The configured addresses; throw when the setting is empty.
    std::string ratingUrl() override;
    std::string otherGamesUrl() override;
    // Advances the clocks by real seconds; finishes a video whose time is up.
    void frame(double realSeconds) override;

    // --- what is up, for the overlay and the tests ------------------------------
    struct Interstitial {
        int placement = 0;
        double shownFor = 0;  // real seconds
    };
    struct Rewarded {
        int placement = 0;
        double watchedFor = 0;  // real seconds
        double remaining() const { return rewardedLength - watchedFor; }
    };
    struct Anchored {
        int placement = 0;
        Ref<Object> anchor;
    };
    bool initialized() const { return initialized_; }
    bool userConsent() const { return consent_; }
    // The placement of the banner shown, if any.
    std::optional<int> banner() const { return banner_; }
    const std::optional<Interstitial>& interstitial() const { return interstitial_; }
    bool interstitialClosable() const;
    const std::optional<Rewarded>& rewarded() const { return rewarded_; }
    // Whether any ad is up (banner, full-screen, native or icon).
    bool anythingShown() const;
    // Native ads by placement, and icon ads, whose anchors are still alive.
    std::vector<Anchored> nativeAds() const;
    std::vector<Anchored> iconAds() const;

    // Closes the interstitial (its close button); false when none is up or it is not closable yet.
    bool closeInterstitial();
    // Ends the rewarded video as watched to the end (the reward is delivered); false when none
    // plays.
    bool finishVideo();
    // Closes the rewarded video without a reward (its Skip control); false when none plays.
    bool skipVideo();

    // --- process-wide switches ----------------------------------------------------
    // No ads available (--no-ads): every show and load fails, isHideAds answers true.
    static void setNoAds(bool off);
    static bool noAds();
    // What happens to a rewarded video as soon as it plays, for unattended runs.
    enum class RewardedAutomation { Watch, Finish, Skip };
    static void setRewardedAutomation(RewardedAutomation mode);
    static RewardedAutomation rewardedAutomation();
    // "watch", "finish" or "skip"; none for anything else.
    static std::optional<RewardedAutomation> parseRewardedAutomation(std::string_view text);

    // The installed ads service when it is this stand-in, else null.
    static DesktopAds* installed();
    // Finishes / skips the installed stand-in's rewarded video (automation); false when none plays.
    static bool finishRewarded();
    static bool skipRewarded();

  private:
    void require(const std::optional<std::set<int>>& kind, const char* what, int placement) const;
    void requireNoFullScreen() const;
    void dropDeadAnchors();

    Placements placements_;
    std::string ratingUrl_, otherGamesUrl_;
    bool initialized_ = false;
    bool consent_ = false;
    Ref<Object> listener_;
    std::optional<int> banner_;
    std::optional<Interstitial> interstitial_;
    std::optional<Rewarded> rewarded_;
    std::map<int, Ref<Object>> native_;
    std::vector<Anchored> icons_;
};

}  // namespace engine
