#pragma once
// A test behaviour: when it starts, moves its object 20 m along the world x
// axis over 1 s of game time, linearly.
#include "platform/core/Registry.h"

class kinetta_testing : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<kinetta_testing>&) {}
    void onStart() override;
};
