#pragma once
// The ad facade: the one door through which every screen asks for a banner,
// an interstitial, a native ad, an icon ad or a rewarded video by placement
// index (Scene_Index). Each request writes its log text, then goes to the ad
// mediation service (engine::Services::ads()); a failure never reaches the
// caller: its message goes to the error log and the request is dropped, so a
// missing service means no ads and no rewards. The service delivers
// "onRewardedVideoAdCompleted" to the object carrying the shared facade,
// which pays the reward into "UserCash".
//
// One shared instance: the first facade created keeps its object across
// scene changes (the object's whole root, so give it a root object of its
// own); a later one destroys its own object.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

class ArvestaAds : public engine::Behaviour {
  public:
    // Passed to the mediation service when it starts, once the player has agreed on the
    // first-start screens (FirstStartScreens::consentGiven); until then the service gets false.
    bool userConsent = false;
    int int2 = 0;              // level number of the last double-coins reward

    static void describe(engine::TypeBuilder<ArvestaAds>& t);

    // The shared instance; looks for one in the loaded scenes when there is none, and
    // makes a bare one (not on any object, never initialised) when that fails.
    static ArvestaAds& Instance();
    // The shared instance as it stands, without looking for one; null when none.
    static ArvestaAds* shared();

    void onCreate() override;
    void onStart() override;

    // Starts the mediation service with the consent (userConsent, if the player has agreed),
    // makes this object its reward listener, hides the banner.
    void initializeAds();
    // The consent the service is started with.
    bool consentForService() const;
    // The player agreed or withdrew: the shared facade, if it has started, starts the service
    // again with the consent as it stands now.
    static void consentChanged();

    // Requests by placement index. Each logs its text, then calls the service; a
    // failure is one error line and the request is dropped.
    // Hides the banner, logs "ShowSmartBanner", shows the banner of the placement.
    void ShowSmartBanner(int Scene_Index);
    void HideBanner();
    void ShowInterstitial(int Scene_Index);
    // Shows a native ad inside the anchor (a UI object).
    void ShowNativeAd(engine::Object* anchor, int Scene_Index);
    void HideNativeAd(int Scene_Index);
    // Shows / removes the icon ad on the anchor; the MoreApps forms differ only in their log text.
    void ShowAdIcon(engine::Object* anchor, int Scene_Index);
    void HideAdIcon(engine::Object* anchor, int Scene_Index);
    void MoreAppsShowAdIcon(engine::Object* anchor, int Scene_Index);
    void MoreAppsHideAdIcon(engine::Object* anchor, int Scene_Index);
    // Logs "ShowRewardedVideo" (the show operation's text) and loads the video.
    void LoadRewardedVideo(int Scene_Index);
    void ShowRewardedVideo(int Scene_Index);
    // The service's answers; not logged, and a failure is not caught. False without a service.
    bool IsRewardedVideoAvailable(int Scene_Index);
    // True without a service (there are no ads to show).
    bool IsHideAds();
    // Opens the rating page the service names, then logs "RateUs".
    void RateUs();
    // Logs "MoreApps", then opens the page of the publisher's other games.
    void MoreApps();

    // The reward for a rewarded video watched to the end: the double-coins bonus
    // while "get_double_coins" is set, otherwise 500 coins.
    void onRewardedVideoAdCompleted();

  private:
    bool started_ = false;
    static engine::Ref<ArvestaAds> instance_;
    static std::unique_ptr<ArvestaAds> bare_;
};
