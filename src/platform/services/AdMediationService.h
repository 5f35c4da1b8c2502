#pragma once
// The ad mediation service: the one door to whatever shows ads on this
// platform (a phone SDK, or the desktop house ads of DesktopAds). Ads are
// asked for by placement index, an int that selects one of the placements the
// service is configured with. Every call may fail by throwing an exception
// whose message says why; the game's ad facade catches and logs it. When a
// rewarded video has been watched to the end, the service calls the operation
// "onRewardedVideoAdCompleted" on the listener object (Object::sendMessage).
#include <string>

namespace engine {

class Object;

class AdMediationService {
  public:
    virtual ~AdMediationService() = default;

    // The operation delivered to the listener when a rewarded video was watched to the end.
    static constexpr const char* rewardedCompletedMessage = "onRewardedVideoAdCompleted";

    // Starts the service; userConsent allows personalised ads.
    virtual void initialize(bool userConsent) = 0;
    // The object that receives the rewarded-video completion; null: nobody.
    virtual void setRewardListener(Object* listener) = 0;

    // Shows the banner of a placement (one banner at a time).
    virtual void showBanner(int placement) = 0;
    // Hides the banner; nothing when none is shown.
    virtual void hideBanner() = 0;
    // Opens the full-screen interstitial of a placement.
    virtual void showInterstitial(int placement) = 0;
    // Shows the native ad of a placement inside the anchor (a UI object).
    virtual void showNativeAd(Object* anchor, int placement) = 0;
    // Hides the native ad of a placement; nothing when none is shown.
    virtual void hideNativeAd(int placement) = 0;
    // Shows an icon ad of a placement on the anchor.
    virtual void showIconAd(Object* anchor, int placement) = 0;
    // Removes the icon ad of the anchor at the placement; nothing when there is none.
    virtual void destroyIconAd(Object* anchor, int placement) = 0;

    // Prepares the rewarded video of a placement.
    virtual void loadRewardedVideo(int placement) = 0;
    // Plays the rewarded video of a placement.
    virtual void showRewardedVideo(int placement) = 0;
    // Whether a rewarded video of the placement can be shown now.
    virtual bool isRewardedVideoAvailable(int placement) = 0;
    // Whether ads are to be hidden (none available, or the player has none).
    virtual bool isHideAds() = 0;

    // Address of the game's rating page.
    virtual std::string ratingUrl() = 0;
    // Address of the page of the publisher's other games.
    virtual std::string otherGamesUrl() = 0;

    // Whether a full-screen ad (interstitial or rewarded video) is up now.
    virtual bool fullScreenShown() const { return false; }

    // The service's own work once a frame, in real seconds (countdowns run while the game is
    // paused).
    virtual void frame(double realSeconds) {}
};

}  // namespace engine
