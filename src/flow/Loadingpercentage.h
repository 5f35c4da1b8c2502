#pragma once
// A "Loading N%" label that counts up by itself: its routine `Load`, started
// by name from the scene, adds 15 to 19 percent a second of real time up to
// 100 and then keeps showing "Loading 100%" every second.
#include "platform/core/Registry.h"

class Loadingpercentage : public engine::Behaviour {
public:
    float percentage = 0;

    static void describe(engine::TypeBuilder<Loadingpercentage>& t) {
        t.field("percentage", &Loadingpercentage::percentage);
        t.routine("Load", &Loadingpercentage::Load);
    }

    engine::Routine Load();
};
