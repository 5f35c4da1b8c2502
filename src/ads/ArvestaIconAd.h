#pragma once
// An icon ad on its own object while the object is active, renewed every
// 8 s (hidden, then shown again 0.5 s later).
#include "platform/core/Registry.h"

class ArvestaIconAd : public engine::Behaviour {
  public:
    int sceneIndex = 0;

    static void describe(engine::TypeBuilder<ArvestaIconAd>& t) { t.field("sceneIndex", &ArvestaIconAd::sceneIndex); }

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

  private:
    engine::Routine Renew();
    void hide();
};
