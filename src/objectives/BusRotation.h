#pragma once
// A turntable: turns its object about its own up axis by 30° per second of game time.
#include "platform/core/Registry.h"

class BusRotation : public engine::Behaviour {
public:
    static constexpr float degreesPerSecond = 30;
    static void describe(engine::TypeBuilder<BusRotation>&) {}
    void onUpdate() override;
};
