#pragma once
// A box collider: `size` is the full edge length on each axis in metres,
// before the object's scale. Sizes at or below zero become 1 mm.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    static void describe(TypeBuilder<BoxCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("size", &BoxCollider::size_);
    }

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& v) {
        size_ = v;
        markShapeChanged();
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;

  private:
    glm::vec3 size_{1.f};
};

}  // namespace engine
