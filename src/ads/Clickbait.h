#pragma once
// An ad panel over a screen: buttons that ask for the interstitial at
// placement 2 and close the panel a moment later. LoadAdButton slows the game
// to a time scale of 0.1 and mutes it while its loading panel is up (about
// 1 s of real time). The delays are delayed calls in scaled time.
#include <vector>

#include "platform/core/Registry.h"

class Clickbait : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Object>> ads;  // hidden each time the panel opens
    engine::Ref<engine::Object> Ads_Inapps_Panals;
    engine::Ref<engine::Object> loading;
    engine::Ref<engine::Object> levelSelectionLoading;
    engine::Ref<engine::Object> loadingForAdsPanal;
    engine::Ref<engine::Object> OpenAdsPanal;

    static void describe(engine::TypeBuilder<Clickbait>& t);

    void onActivate() override;

    void OpenAd();
    void closeAdsPanal();
    void CloseLevelSelectionAdsPanal();
    void LoadAdButton();
    void CloseLoadingForAds();
    void OpenAdsPanalForPanals();
    void CloseAdsPanalForPanals();
};
