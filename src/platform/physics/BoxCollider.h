#pragma once
// A box collider: `size` is the full edge length on each axis in metres,
// before the object's scale. Sizes at or below zero become 1 mm.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.f};

    static void describe(TypeBuilder<BoxCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("size", &BoxCollider::size);
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
