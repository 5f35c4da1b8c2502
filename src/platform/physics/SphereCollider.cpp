/*
 * Turns the stored radius and an object's scale into a Bullet sphere shape.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "platform/physics/ColliderShape.h"

namespace engine {

BUSLINE_COMPONENT(SphereCollider)

void SphereCollider::shapeParams(ShapeParams& out) const {
    out = {radius_};
}

std::unique_ptr<ColliderShape> SphereCollider::buildShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // A sphere has one radius, so the largest axis decides: 0.5 with scale (1, -3, 2) gives 1.5.
    float r = std::max(radius_ * std::max({s.x, s.y, s.z}), 0.001f);
    auto out = std::make_unique<ColliderShape>();
    out->shape = std::make_unique<btSphereShape>(r);
    return out;
}

}  // namespace engine
