#pragma once
// A level's route for the autopilot: the lane's corner points in driving
// order (world metres; y is ignored), each corner rounded with an arc of
// `cornerRadius` (smaller where the legs are short), and the speed to cruise
// at on the straights. The autopilot stops wherever the route passes through
// the next stop's bay.
#include <vector>

#include "platform/core/Registry.h"

class AutopilotRoute : public engine::Behaviour {
public:
    std::vector<glm::vec3> points;
    float cornerRadius = 10;  // metres
    float cruiseSpeed = 12;   // m/s

    static void describe(engine::TypeBuilder<AutopilotRoute>& t) {
        t.field("points", &AutopilotRoute::points);
        t.field("cornerRadius", &AutopilotRoute::cornerRadius);
        t.field("cruiseSpeed", &AutopilotRoute::cruiseSpeed);
    }

    // The route as a dense polyline on the ground (x, z), corners rounded,
    // with about `spacing` metres between the points of an arc.
    std::vector<glm::vec2> polyline(float spacing = 1.5f) const;
};
