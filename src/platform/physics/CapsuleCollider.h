#pragma once
// A capsule collider along one of the object's axes: `height` is the whole
// length including both caps (metres); a height below twice the radius gives
// a sphere. The radius scales with the larger of the two other axes.
#include "platform/physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
  public:
    static void describe(TypeBuilder<CapsuleCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("radius", &CapsuleCollider::radius_);
        t.field("height", &CapsuleCollider::height_);
        t.field("axis", &CapsuleCollider::axis_,
                {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
    }

    float radius() const { return radius_; }
    void setRadius(float v) {
        radius_ = v;
        markShapeChanged();
    }
    float height() const { return height_; }
    void setHeight(float v) {
        height_ = v;
        markShapeChanged();
    }
    CapsuleAxis axis() const { return axis_; }
    void setAxis(CapsuleAxis v) {
        axis_ = v;
        markShapeChanged();
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace engine
