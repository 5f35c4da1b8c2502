/*
 * Does two separate jobs for a vehicle. Entering a "stunt" volume starts a chain of delayed calls
 * that set and clear flags, and onUpdate acts on those flags each frame to slow time, turn the
 * camera pivot and move the camera out and back. Independently, isstunt freezes and releases the
 * rigid body in onPhysicsStep, with its motion saved in between.
 */
#include "objectives/RigidbodyPause.h"

#include "level/GameplayScript.h"
#include "objectives/StuntCourse.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/FollowCamera.h"

BUSLINE_COMPONENT(RigidbodyPause)

void RigidbodyPause::describe(engine::TypeBuilder<RigidbodyPause>& t) {
    t.field("pause", &RigidbodyPause::pause);
    t.field("key", &RigidbodyPause::key);
    t.field("isstunt", &RigidbodyPause::isstunt);
    t.field("car1com", &RigidbodyPause::car1com);
    t.field("istimescale", &RigidbodyPause::istimescale);
    t.field("iscommove", &RigidbodyPause::iscommove);
    t.field("isdistance", &RigidbodyPause::isdistance);
    t.field("isdistancefar", &RigidbodyPause::isdistancefar);
    t.field("startingdistance", &RigidbodyPause::startingdistance);
    t.field("enddistance", &RigidbodyPause::enddistance);
    t.op("comMoveStunt", &RigidbodyPause::comMoveStunt);
    t.op("timescalehalf", &RigidbodyPause::timescalehalf);
    t.op("DistanceHandler", &RigidbodyPause::DistanceHandler);
    t.op("stuntbreak", &RigidbodyPause::stuntbreak);
}

void RigidbodyPause::onActivate() {
    m_rigidbody = object().component<engine::RigidBody>();
    m_vehicle = object().component<engine::VehicleController>();
}

void RigidbodyPause::showResetButton(bool shown) {
    if (GameplayScript* level = StuntCourse::levelController())
        if (level->resetbutton) level->resetbutton->setActive(shown);
}

void RigidbodyPause::onOverlapBegin(engine::Collider& other) {
    if (other.object().tag() != "stunt") return;
    // Switched off so that the same volume cannot start the sequence again.
    other.setEnabled(false);
    // Stays hidden for the length of the stunt; stuntbreak shows it again.
    showResetButton(false);
    callLater("comMoveStunt", 0.4);
}

void RigidbodyPause::comMoveStunt() {
    if (engine::FollowCamera* camera = StuntCourse::followCamera()) camera->followVelocity = false;
    iscommove = true;
    timescalehalf();
}

void RigidbodyPause::timescalehalf() {
    isdistance = true;
    // Both delays count from this call, so the camera draws back until 0.9 and is already on its
    // way in when stuntbreak ends the slow motion at 1.5.
    callLater("DistanceHandler", 0.9);
    istimescale = true;
    callLater("stuntbreak", 1.5);
}

void RigidbodyPause::DistanceHandler() {
    isdistance = false;
    isdistancefar = true;
}

void RigidbodyPause::stuntbreak() {
    engine::Time::setTimeScale(1);
    // Must be cleared together with the reset of the time scale: while it is set, onUpdate would
    // find a scale of 1 and slow time again.
    istimescale = false;
    if (engine::FollowCamera* camera = StuntCourse::followCamera()) camera->followVelocity = true;
    showResetButton(true);
}

void RigidbodyPause::onUpdate() {
    float dt = engine::Time::frameTime();
    if (iscommove && car1com) {
        glm::vec3 euler = car1com->transform().localEulerAngles();
        // Frame time is scaled, so during slow motion at 0.2 the pivot turns 40 degrees per real
        // second instead of 200.
        euler.y += 200 * dt;
        car1com->transform().setLocalEulerAngles(euler);
    }
    // Acts only on a scale of exactly 1, so a game paused at 0 is not set running by the slow
    // motion.
    if (istimescale && engine::Time::timeScale() == 1) engine::Time::setTimeScale(0.2f);
    engine::FollowCamera* camera = StuntCourse::followCamera();
    if (!camera) return;
    if (isdistance) {
        if (camera->distance < enddistance) camera->distance += 10 * dt;
        // Trims the overshoot: with enddistance 10, a step of 0.1 from 9.95 gives 10.05, which is
        // cut back to 10.
        if (camera->distance > enddistance) camera->distance = enddistance;
    }
    if (isdistancefar) {
        camera->distance -= 10 * dt;
        if (camera->distance < startingdistance) camera->distance = startingdistance;
    }
}

void RigidbodyPause::onPhysicsStep() {
    if (!m_rigidbody) return;
    // m_pausedState lets each branch run once per change of isstunt. Without it, the next step
    // would overwrite the saved velocities with those of the frozen body.
    if (isstunt && !m_pausedState) {
        m_velocity = m_rigidbody->velocity();
        m_angularVelocity = m_rigidbody->angularVelocity();
        m_pausedState = true;
        // Comes after the velocities are read, since a kinematic body no longer carries the motion
        // to be saved.
        m_rigidbody->setKinematic(true);
    } else if (!isstunt && m_pausedState) {
        // The body has to be dynamic before forces can act on it. VelocityChange ignores mass, so
        // the saved values are added back unchanged.
        m_rigidbody->setKinematic(false);
        m_rigidbody->addForce(m_velocity, engine::ForceMode::VelocityChange);
        m_rigidbody->addTorque(m_angularVelocity, engine::ForceMode::VelocityChange);
        m_pausedState = false;
    }
}
