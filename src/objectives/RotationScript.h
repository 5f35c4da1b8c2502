#pragma once
// Turns its object about the world axes: speed × RotateFactor degrees per
// second of game time on each axis.
#include <glm/vec3.hpp>

#include "platform/core/Registry.h"

class RotationScript : public engine::Behaviour {
public:
    float speed = 50;
    glm::vec3 RotateFactor{0, 0, 0};

    static void describe(engine::TypeBuilder<RotationScript>& t) {
        t.field("speed", &RotationScript::speed);
        t.field("RotateFactor", &RotationScript::RotateFactor);
    }
    void onUpdate() override;
};
