#pragma once
// Colliders: the shapes of the physics world. A collider on an object with a
// rigid body, or below one, is part of that body; any other collider is
// static (moving its object by code still moves it). A trigger collider does
// not push anything; it reports overlaps (onOverlapBegin/Stay/End). Solid
// colliders report contacts (onContact). The rules are in docs/physics.md.
//
// Switching a collider off (setEnabled(false)), or deactivating or destroying
// its object, ends its overlaps silently; switched on again while something
// overlaps it, it reports a new begin.
//
// Fields are set through setters (scene files and clones write them before
// the collider is registered): each setter tells the physics system, which
// takes in only the colliders that changed or moved.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

class RigidBody;
struct ColliderShape;

// The fields that decide a collider's shape, compared when a collider is taken in.
using ShapeParams = std::array<float, 8>;

class Collider : public Behaviour {
  public:
    static void describe(TypeBuilder<Collider>& t) {
        t.field("isTrigger", &Collider::isTrigger_);
        t.field("center", &Collider::center_);
    }

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) { isTrigger_ = on; markShapeChanged(); }
    // Offset of the shape in the object's own space, metres.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; markShapeChanged(); }

    void onActivate() override;
    void onDeactivate() override;

    // The rigid body this collider belongs to (on its object or the nearest
    // ancestor), or null for a static collider.
    RigidBody* attachedRigidBody() const;

    // Asks for the shape to be built again at the next step or query (the
    // setters call it).
    void markShapeChanged();
    uint64_t shapeRevision() const { return shapeRevision_; }

    // --- used by the physics system ------------------------------------------
    // Fills the values that decide the shape.
    virtual void shapeParams(ShapeParams& out) const = 0;
    // The Bullet shape for the object's world scale, centred on the origin;
    // null (and an error line) when the fields describe no valid shape.
    virtual std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const = 0;
    // Given at the first registration and kept: it orders this collider's events.
    uint64_t physicsId = 0;

  private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};
    uint64_t shapeRevision_ = 0;
};

}  // namespace engine
