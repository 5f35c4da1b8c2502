#pragma once
// On each traffic car: spins its four wheels about their local x axis at
// 1000 degrees per second of game time while enabled.
#include "platform/core/Registry.h"

class wheelrotation : public engine::Behaviour {
public:
    engine::Ref<engine::Object> wheelFR, wheelFL, wheelRR, wheelRL;

    static void describe(engine::TypeBuilder<wheelrotation>& t) {
        t.field("wheelFR", &wheelrotation::wheelFR);
        t.field("wheelFL", &wheelrotation::wheelFL);
        t.field("wheelRR", &wheelrotation::wheelRR);
        t.field("wheelRL", &wheelrotation::wheelRL);
    }

    void onUpdate() override;
};
