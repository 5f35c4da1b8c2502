/*
 * Builds a Bullet box from the edge lengths times the object's scale; shapeParams reports the
 * lengths unscaled.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

BUSLINE_COMPONENT(BoxCollider)

void BoxCollider::shapeParams(ShapeParams& out) const {
    out = {size_.x, size_.y, size_.z};
}

std::unique_ptr<ColliderShape> BoxCollider::buildShape(const glm::vec3& scale) const {
    // abs turns a mirrored, negative scale into a positive edge, and btBoxShape takes half
    // extents.
    glm::vec3 half = glm::max(glm::abs(size_ * scale), glm::vec3(0.001f)) * 0.5f;
    auto out = std::make_unique<ColliderShape>();
    out->shape = std::make_unique<btBoxShape>(toBullet(half));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    float smallest = std::min({half.x, half.y, half.z});
    // With a smallest half extent of 0.01, a margin above 0.005 is cut to 0.005.
    if (smallest < 2 * out->shape->getMargin()) out->shape->setMargin(smallest * 0.5f);
    return out;
}

}  // namespace engine
