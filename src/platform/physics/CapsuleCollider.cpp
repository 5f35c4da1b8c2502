/*
 * Builds a Bullet capsule or sphere from the collider's radius, whole height, axis and the
 * object's scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "platform/physics/ColliderShape.h"

namespace engine {

BUSLINE_COMPONENT(CapsuleCollider)

void CapsuleCollider::shapeParams(ShapeParams& out) const {
    out = {radius_, height_, static_cast<float>(axis_)};
}

std::unique_ptr<ColliderShape> CapsuleCollider::buildShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    int a = static_cast<int>(axis_);
    float along = s[a];
    // The modulo picks the two axes other than a. Scale (1, 2, 3) along Y with the default fields
    // gives along 2, across 3 and r 1.5.
    float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    float r = std::max(radius_ * across, 0.001f);
    // Bullet's capsule height leaves out the caps, so both come off: 2 * 2 - 3 = 1.
    float cylinder = height_ * along - 2 * r;
    auto out = std::make_unique<ColliderShape>();
    if (cylinder <= 0) {
        out->shape = std::make_unique<btSphereShape>(r);
    } else if (axis_ == CapsuleAxis::X) {
        out->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis_ == CapsuleAxis::Y) {
        out->shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else {
        out->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    return out;
}

}  // namespace engine
