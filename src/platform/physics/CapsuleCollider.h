#pragma once
// A capsule collider along one of the object's axes: `height` is the whole
// length including both caps (metres); a height below twice the radius gives
// a sphere. The radius scales with the larger of the two other axes.
#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.f;
    CapsuleAxis axis = CapsuleAxis::Y;

    static void describe(TypeBuilder<CapsuleCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("radius", &CapsuleCollider::radius);
        t.field("height", &CapsuleCollider::height);
        t.field("axis", &CapsuleCollider::axis,
                {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
