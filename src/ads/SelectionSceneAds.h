#pragma once
// Each time its object is activated: the interstitial, then the banner, of sceneIndex.
#include "platform/core/Registry.h"

class SelectionSceneAds : public engine::Behaviour {
  public:
    int sceneIndex = 0;

    static void describe(engine::TypeBuilder<SelectionSceneAds>& t) { t.field("sceneIndex", &SelectionSceneAds::sceneIndex); }

    void onActivate() override;
};
