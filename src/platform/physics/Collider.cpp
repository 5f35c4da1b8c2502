/*
 * Registers a collider with the current physics system while it is active, and passes shape
 * changes on to that system.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Object.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace engine {

BUSLINE_COMPONENT(Collider)

void Collider::onActivate() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->addCollider(*this);
}

void Collider::onDeactivate() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->removeCollider(*this);
}

void Collider::markShapeChanged() {
    // Counted even without a physics system, so a change made before registration still shows in
    // the revision.
    ++shapeRevision_;
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->colliderChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    return object().componentInParent<RigidBody>();
}

}  // namespace engine
