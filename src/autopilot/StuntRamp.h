#pragma once
// On a stunt course's ramp: what the jump is built for, for the autopilot.
// `takeOffSpeed` is the speed at which a bus driven onto the ramp (at its
// foot) clears the gap and lands level on the deck beyond; the ramp runs
// from `lip` metres behind its origin to `lip` metres ahead of it along its
// +z. The autopilot brakes to that speed on the run-up, or pushes the nitro
// button up to it where the course gave nitro.
#include <glm/vec3.hpp>

#include "platform/core/Registry.h"

class StuntRamp : public engine::Behaviour {
public:
    float takeOffSpeed = 22;  // m/s
    float lip = 3.5f;         // metres

    static void describe(engine::TypeBuilder<StuntRamp>& t) {
        t.field("takeOffSpeed", &StuntRamp::takeOffSpeed);
        t.field("lip", &StuntRamp::lip);
    }

    glm::vec3 lipPosition() const;
    glm::vec3 footPosition() const;
};
