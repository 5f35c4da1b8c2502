#pragma once
// A sphere collider: `radius` in metres, scaled by the largest axis of the
// object's scale. A radius at or below zero becomes 1 mm.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    static void describe(TypeBuilder<SphereCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("radius", &SphereCollider::radius);
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
