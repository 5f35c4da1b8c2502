#pragma once
// On a stunt course's ramp: what the jump is built for, for the autopilot.
// `takeOffSpeed` is the speed at the lip at which the bus clears the gap and
// lands level on the deck beyond; the lip is `lip` metres ahead of the
// ramp's origin along its +z. The autopilot brakes to that speed on the
// run-up, or pushes the nitro button up to it where the course gave nitro.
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
};
