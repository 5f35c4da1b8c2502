#pragma once
// Queries of the physics world for behaviours and tests: ray casts over the
// colliders of the loaded scenes. Units are metres.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
    Collider* collider =
        nullptr;            // the collider hit; its object and tag through collider->object()
    glm::vec3 point{0.f};   // world point of the hit
    glm::vec3 normal{0.f};  // unit surface normal at the hit
    float distance = 0.f;   // from the origin along the ray
};

class Physics {
  public:
    // Gravity of every world, m/s².
    static glm::vec3 gravity();
    // The nearest collider along the ray from `origin` in `direction` (any
    // length) within `maxDistance`; trigger colliders only when asked.
    // Nothing for a zero direction, a distance at or below 0, or without a physics system.
    // The colliders of `ignore` (a body and the colliders that ride with it) are passed through.
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance, bool hitTriggers = false,
                                             const RigidBody* ignore = nullptr);
    // The colliders that a box (centre, half extents, rotation) reaches into,
    // each once, in no set order; trigger colliders only when asked. Nothing
    // for a box without volume or without a physics system.
    static std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation, bool hitTriggers = false);
};

}  // namespace engine
