#pragma once
// A native ad inside its own object (the anchor) while the object is active.
#include "platform/core/Registry.h"

class ArvestaNativeAd : public engine::Behaviour {
  public:
    int sceneIndex = 0;

    static void describe(engine::TypeBuilder<ArvestaNativeAd>& t) { t.field("sceneIndex", &ArvestaNativeAd::sceneIndex); }

    void onActivate() override;
    void onDeactivate() override;
};
