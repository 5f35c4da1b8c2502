#pragma once
// The main menu's ads: the banner of sceneIndex at each activation, and the
// interstitial too when coming back to the menu (not at its first visit in a process).
#include "platform/core/Registry.h"

class BackToMainMenuAd : public engine::Behaviour {
  public:
    int sceneIndex = 0;
    static inline bool isBack = false;  // the menu has been shown once in this process

    static void describe(engine::TypeBuilder<BackToMainMenuAd>& t) { t.field("sceneIndex", &BackToMainMenuAd::sceneIndex); }

    void onActivate() override;
};
