#pragma once
// Shows the banner of sceneIndex each time its object is activated.
#include "platform/core/Registry.h"

class ShowSmartBanner : public engine::Behaviour {
  public:
    int sceneIndex = 0;

    static void describe(engine::TypeBuilder<ShowSmartBanner>& t) { t.field("sceneIndex", &ShowSmartBanner::sceneIndex); }

    void onActivate() override;
};
