#pragma once
// A spinner: turns its object about its own z axis by 1000° per second of game time.
#include "platform/core/Registry.h"

class buttonRotate : public engine::Behaviour {
public:
    static constexpr float degreesPerSecond = 1000;
    static void describe(engine::TypeBuilder<buttonRotate>&) {}
    void onUpdate() override;
};
