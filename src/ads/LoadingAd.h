#pragma once
// A loading panel's banner: shown at each activation, hidden when the panel
// is deactivated or destroyed.
#include "platform/core/Registry.h"

class LoadingAd : public engine::Behaviour {
  public:
    int sceneIndex = 0;

    static void describe(engine::TypeBuilder<LoadingAd>& t) { t.field("sceneIndex", &LoadingAd::sceneIndex); }

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;
};
