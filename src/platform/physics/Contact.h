#pragma once
// What a behaviour learns when its collider starts touching another solid
// collider (onContact). Seen from the receiving collider: the normal points
// from the other collider towards it.
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct Contact {
    Collider* collider = nullptr;  // the receiving side's collider
    Collider* other =
        nullptr;           // the collider it touched; its object and tag through other->object()
    glm::vec3 point{0.f};  // world point of the contact, metres
    glm::vec3 normal{0.f, 1.f, 0.f};  // unit, from the other collider towards this one
    glm::vec3 relativeVelocity{0.f};  // this body's velocity minus the other's before the step, m/s
    float impulse = 0.f;              // impulse the solver applied in the first step, N·s
};

}  // namespace engine
