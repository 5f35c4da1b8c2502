#pragma once
// A sphere collider: `radius` in metres, scaled by the largest axis of the
// object's scale. A radius at or below zero becomes 1 mm.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    static void describe(TypeBuilder<SphereCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("radius", &SphereCollider::radius_);
    }

    float radius() const { return radius_; }
    void setRadius(float v) {
        radius_ = v;
        markShapeChanged();
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
