/*
 * Turns calls on the component into calls on its Bullet body, which is fetched anew through the
 * physics system each time instead of being stored here. Without a Bullet body, velocities are
 * read from and written to the pending fields, while forces and torques are dropped. Freezing is
 * built on the same calls: it saves both velocities, goes kinematic, and later adds them back.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/BodyAction.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

BUSLINE_COMPONENT(RigidBody)

namespace {
// Going through prepareBody applies changed fields first, so even a const getter can update the
// Bullet side; that is why the const is cast away.
btRigidBody* bulletOf(const RigidBody& rb) {
    PhysicsSystem* physics = PhysicsSystem::current();
    return physics ? physics->prepareBody(const_cast<RigidBody&>(rb)) : nullptr;
}
}  // namespace

void RigidBody::onActivate() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->addBody(*this);
}

void RigidBody::onDeactivate() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->removeBody(*this);
}

glm::vec3 RigidBody::velocity() const {
    btRigidBody* b = bulletOf(*this);
    return b ? toGlm(b->getLinearVelocity()) : pendingVelocity;
}

void RigidBody::setVelocity(const glm::vec3& v) {
    btRigidBody* b = bulletOf(*this);
    if (!b) {
        pendingVelocity = v;
    } else if (!isKinematic) {
        // Bullet does not move a sleeping body, so a new velocity has to be followed by
        // activate().
        b->setLinearVelocity(toBullet(v));
        b->activate();
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    btRigidBody* b = bulletOf(*this);
    return b ? toGlm(b->getAngularVelocity()) : pendingAngularVelocity;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    btRigidBody* b = bulletOf(*this);
    if (!b) {
        pendingAngularVelocity = w;
    } else if (!isKinematic) {
        b->setAngularVelocity(toBullet(w));
        b->activate();
    }
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = bulletOf(*this);
    if (!b || isKinematic) return;
    btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass: at 2 kg the inverse is 0.5, so
            // 3 m/s² becomes 6 N.
            b->applyCentralForce(f / b->getInvMass());
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f);
            break;
    }
    b->activate();
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = bulletOf(*this);
    if (!b || isKinematic) return;
    btVector3 t = toBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque = world inertia × angular acceleration.
            const btVector3& inv = b->getInvInertiaDiagLocal();
            // Inertia is diagonal only in the body's local axes, so the torque is turned into
            // them, scaled per axis and turned back. An inverse of 0.5 gives inertia 2, so 3
            // rad/s² needs 6 N·m; a zero inverse yields no torque on that axis.
            btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                              inv.z() > 0 ? 1 / inv.z() : 0);
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            b->applyTorque(basis * ((basis.transpose() * t) * inertia));
            break;
        }
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t);
            break;
    }
    b->activate();
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    // Called for its side effect: preparing the body applies the new flag now instead of at the
    // next step.
    bulletOf(*this);
}

void RigidBody::freeze() {
    if (frozen_) return;
    // Read before the switch to kinematic, which clears the motion.
    frozenVelocity_ = velocity();
    frozenAngularVelocity_ = angularVelocity();
    frozen_ = true;
    setKinematic(true);
}

void RigidBody::unfreeze() {
    if (!frozen_) return;
    frozen_ = false;
    // Must come before the two calls below, since both ignore kinematic bodies. The body restarts
    // at zero velocity, so adding the saved values restores them exactly.
    setKinematic(false);
    addForce(frozenVelocity_, ForceMode::VelocityChange);
    addTorque(frozenAngularVelocity_, ForceMode::VelocityChange);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    return transform().transformPoint(centerOfMass);
}

void RigidBody::addAction(BodyAction& action) {
    // A repeated add is ignored, so the physics system hears of each action once. The list holds
    // plain pointers and never deletes an action.
    if (std::find(actions_.begin(), actions_.end(), &action) != actions_.end()) return;
    actions_.push_back(&action);
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->actionAdded(*this, action);
}

void RigidBody::removeAction(BodyAction& action) {
    auto it = std::find(actions_.begin(), actions_.end(), &action);
    if (it == actions_.end()) return;
    actions_.erase(it);
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->actionRemoved(*this, action);
}

}  // namespace engine
