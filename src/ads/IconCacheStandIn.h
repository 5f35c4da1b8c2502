#pragma once
// Takes the boot loader's icon hand-off ("loadAddsicon" on the object named
// "LoadAdIcon") until the cross-promotion icon cache exists: it logs that
// the hand-off came and fetches nothing.
#include "platform/core/Registry.h"

class IconCacheStandIn : public engine::Behaviour {
  public:
    int handOffs = 0;  // how many hand-offs came

    static void describe(engine::TypeBuilder<IconCacheStandIn>& t) {
        t.op("loadAddsicon", &IconCacheStandIn::loadAddsicon);
    }
    void loadAddsicon();
};
