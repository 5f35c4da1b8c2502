/*
 * Drives a Bullet raycast vehicle on the object's rigid body. onActivate() registers with the
 * body; attachToBody() builds the vehicle, and detachFromBody() takes it out of the world and
 * frees it. The setters only store clamped inputs. beforeSimulation() turns them into steering
 * angle, engine force and brake for each wheel, and afterSimulation() poses the wheel objects from
 * the suspension Bullet worked out. While the body is static or kinematic there is no vehicle_, so
 * code that uses it has to check.
 */
#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace engine {

BUSLINE_COMPONENT(VehicleController)

namespace {

float clampInput(float v, float low, float high) {
    // std::clamp would let a NaN through, and from there it would reach the wheel forces;
    // infinities are clamped to the bounds.
    return std::isnan(v) ? 0.f : std::clamp(v, low, high);
}

// How far the engine may still push at speed v towards a limit (1 well below it, 0 at it).
float belowLimit(float speedTowardsLimit, float limit) {
    // The push fades over the last 2 m/s: with a limit of 20 it is 1 up to 18, 0.5 at 19 and 0
    // from 20 on.
    constexpr float fade = 2.f;  // m/s
    return std::clamp((limit - speedTowardsLimit) / fade, 0.f, 1.f);
}

}  // namespace

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
    t.field("wheelPositions", &VehicleController::wheelPositions);
    t.field("wheelObjects", &VehicleController::wheelObjects);
    t.field("steeredWheels", &VehicleController::steeredWheels);
    t.field("drivenWheels", &VehicleController::drivenWheels);
    t.field("handbrakeWheels", &VehicleController::handbrakeWheels);
    t.field("wheelRadius", &VehicleController::wheelRadius);
    t.field("suspensionRestLength", &VehicleController::suspensionRestLength);
    t.field("suspensionTravel", &VehicleController::suspensionTravel);
    t.field("suspensionStiffness", &VehicleController::suspensionStiffness);
    t.field("suspensionCompression", &VehicleController::suspensionCompression);
    t.field("suspensionDamping", &VehicleController::suspensionDamping);
    t.field("maxSuspensionForce", &VehicleController::maxSuspensionForce);
    t.field("frictionSlip", &VehicleController::frictionSlip);
    t.field("rollInfluence", &VehicleController::rollInfluence);
    t.field("engineForce", &VehicleController::engineForce);
    t.field("maxSpeed", &VehicleController::maxSpeed);
    t.field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    t.field("brakeForce", &VehicleController::brakeForce);
    t.field("handbrakeForce", &VehicleController::handbrakeForce);
    t.field("handbrakeGrip", &VehicleController::handbrakeGrip);
    t.field("rollingResistance", &VehicleController::rollingResistance);
    t.field("steeringAngle", &VehicleController::steeringAngle);
    t.field("highSpeedSteeringAngle", &VehicleController::highSpeedSteeringAngle);
    t.field("steeringSpeed", &VehicleController::steeringSpeed);
    t.field("cameraTarget", &VehicleController::cameraTarget);
    t.field("takesInputs", &VehicleController::takesInputs);
    t.op("Reset", &VehicleController::reset);
}

VehicleController::VehicleController() = default;

// The Bullet vehicle may still sit in a world that is going away with the
// engine; it is only freed here, never taken out of a world.
VehicleController::~VehicleController() = default;

void VehicleController::onActivate() {
    body_ = object().component<RigidBody>();
    if (!body_) {
        // The flag keeps repeated activations from logging the same error again.
        if (!missingBodyLogged_)
            Log::error(object().path() + ": VehicleController needs a RigidBody on its object");
        missingBodyLogged_ = true;
        return;
    }
    body_->addAction(*this);
}

void VehicleController::onDeactivate() {
    if (RigidBody* rb = body_.get()) rb->removeAction(*this);
}

// --- inputs -----------------------------------------------------------------------------

void VehicleController::setInputs(float steering, float throttle, float brake, float handbrake) {
    setSteering(steering);
    setThrottle(throttle);
    setBrake(brake);
    setHandbrake(handbrake);
}

void VehicleController::setSteering(float value) {
    steering_ = clampInput(value, -1, 1);
}
void VehicleController::setThrottle(float value) {
    throttle_ = clampInput(value, -1, 1);
}
void VehicleController::setBrake(float value) {
    brake_ = clampInput(value, 0, 1);
}
void VehicleController::setHandbrake(float value) {
    handbrake_ = clampInput(value, 0, 1);
}

float VehicleController::forwardSpeed() const {
    RigidBody* rb = body_.get();
    // Signed: negative when the vehicle rolls backwards.
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.f;
}

int VehicleController::wheelCount() const {
    return vehicle_ ? vehicle_->getNumWheels() : 0;
}

int VehicleController::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i)
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

Object* VehicleController::cameraTargetObject() const {
    return cameraTarget ? cameraTarget.get() : &object();
}

bool VehicleController::listed(const std::vector<int>& list, int wheel) const {
    return std::find(list.begin(), list.end(), wheel) != list.end();
}

// Puts the vehicle upright where it is, keeping its heading, and stops it. Works without a Bullet
// vehicle too: the ground search needs just the world and chassis, and without those the height
// stays as it was.
void VehicleController::reset() {
    RigidBody* rb = body_.get();
    Transform& t = transform();
    glm::vec3 heading = t.forward();
    heading.y = 0;
    if (glm::length(heading) < 1e-3f) {
        // Standing on its nose or its tail: the roof points the way it faced.
        heading = t.forward().y > 0 ? -t.up() : t.up();
        heading.y = 0;
    }
    // Only the turn about the vertical axis is kept; roll and pitch are dropped. A heading towards
    // +x gives 90 degrees.
    float yaw = glm::length(heading) < 1e-3f ? 0.f : glm::degrees(std::atan2(heading.x, heading.z));
    glm::vec3 position = t.position();
    if (world_ && chassis_) {
        PhysicsSystem::SolidRayHit hit;
        // Starts 3 m above, so ground the vehicle has sunk into is still found, and reaches 20 m
        // below. The chassis is passed in because the ray runs through it.
        btVector3 from = toBullet(position + glm::vec3(0, 3, 0)),
                  to = toBullet(position - glm::vec3(0, 20, 0));
        if (PhysicsSystem::castSolidRay(*world_, from, to, chassis_, hit)) {
            float lowestWheel = wheelPositions.empty() ? 0.f : wheelPositions.front().y;
            for (const glm::vec3& w : wheelPositions) lowestWheel = std::min(lowestWheel, w.y);
            // With a wheel radius of 0.5 and the lowest wheel at -0.3 the origin goes 0.85 above
            // the ground: 0.8 lets the wheel just touch and 0.05 is spare.
            position.y = hit.point.y + std::max(0.f, wheelRadius - lowestWheel) + 0.05f;
        }
    }
    t.setPose(position, Transform::eulerToQuat({0, yaw, 0}));
    if (rb) {
        // Left as it was, the old motion would carry on from the new pose.
        rb->setVelocity(glm::vec3(0.f));
        rb->setAngularVelocity(glm::vec3(0.f));
    }
    if (vehicle_) vehicle_->resetSuspension();
    wheelAngle_ = 0;
}

// --- Bullet side ------------------------------------------------------------------------

void VehicleController::attachToBody(btDiscreteDynamicsWorld& world, btRigidBody& body) {
    // Set before the early return, so reset() can look for the ground under a kinematic body as
    // well.
    world_ = &world;
    chassis_ = &body;
    // Bullet's vehicle divides by the chassis mass; a kinematic (parked,
    // frozen) body gets its wheels back when it is made dynamic again.
    if (body.isStaticOrKinematicObject()) return;
    raycaster_ = std::make_unique<VehicleRaycaster>(world, body);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
    raycaster_->setVehicle(vehicle_.get());
    // Right, up and forward are the x, y and z axes; beforeSimulation() relies on this when it
    // reads column 2 as forward.
    vehicle_->setCoordinateSystem(0, 1, 2);
    glm::vec3 centerOfMass = body_ ? body_->centerOfMass : glm::vec3(0.f);
    for (size_t i = 0; i < wheelPositions.size(); ++i) {
        // Bullet's wheel starts its ray at the top of the suspension, in the body's frame.
        glm::vec3 top = wheelPositions[i] + glm::vec3(0, suspensionRestLength, 0) - centerOfMass;
        // This axle makes positive engine force push towards +z and positive steering turn right.
        vehicle_->addWheel(toBullet(top), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           suspensionRestLength, wheelRadius, tuning,
                           listed(steeredWheels, static_cast<int>(i)));
    }
    // The wheels were added with Bullet's default tuning, so the fields are written over it before
    // the first step.
    applyTuning();
    world.addAction(vehicle_.get());
}

void VehicleController::detachFromBody(btDiscreteDynamicsWorld& world) {
    // The world must let go of the vehicle before it is freed. The raycaster goes after the
    // vehicle, which holds a plain pointer to it.
    if (vehicle_) world.removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    world_ = nullptr;
    chassis_ = nullptr;
}

// Needs vehicle_. It runs before every step, so changes to these fields take effect at once, and
// it restores the frictionSlip that the handbrake altered the step before. Wheel positions, radius
// and rest length are read only in attachToBody().
void VehicleController::applyTuning() {
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_suspensionStiffness = suspensionStiffness;
        w.m_wheelsDampingCompression = suspensionCompression;
        w.m_wheelsDampingRelaxation = suspensionDamping;
        w.m_maxSuspensionForce = maxSuspensionForce;
        // Bullet wants this one in centimetres: 0.3 m becomes 30.
        w.m_maxSuspensionTravelCm = suspensionTravel * 100.f;
        w.m_frictionSlip = frictionSlip;
        w.m_rollInfluence = rollInfluence;
    }
}

void VehicleController::beforeSimulation(float seconds) {
    if (!vehicle_ || !chassis_) return;
    applyTuning();
    // With inputs off the stored values are kept but ignored, and the full foot brake holds the
    // vehicle.
    float steer = takesInputs ? steering_ : 0.f;
    float throttle = takesInputs ? throttle_ : 0.f;
    float brake = takesInputs ? brake_ : 1.f;
    float handbrake = takesInputs ? handbrake_ : 0.f;

    btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
    float speed = static_cast<float>(chassis_->getLinearVelocity().dot(forward));

    // The steering lock shrinks with speed: with angles of 35 and 10 degrees, half of maxSpeed
    // gives 22.5. A maxSpeed of 0 leaves the full steeringAngle.
    float atSpeed = maxSpeed > 0 ? std::clamp(std::abs(speed) / maxSpeed, 0.f, 1.f) : 0.f;
    float lock = steeringAngle + (highSpeedSteeringAngle - steeringAngle) * atSpeed;
    float wanted = steer * lock;
    if (steeringSpeed > 0) {
        // The wheels turn at a limited rate: 60 degrees per second and a step of 0.02 s allow 1.2
        // degrees per step.
        float stepLimit = steeringSpeed * seconds;
        wheelAngle_ += std::clamp(wanted - wheelAngle_, -stepLimit, stepLimit);
    } else {
        wheelAngle_ = wanted;
    }

    float drive = 0;
    if (throttle > 0) drive = throttle * engineForce * belowLimit(speed, maxSpeed);
    // Speed is negated to measure it towards the reverse limit, so a vehicle still rolling
    // forwards gets the full backward push.
    if (throttle < 0) drive = throttle * engineForce * belowLimit(-speed, maxReverseSpeed);

    int wheels = vehicle_->getNumWheels();
    // Counted over the wheels that exist, so list entries out of range or given twice do not thin
    // out the force shared among the others.
    int driven = 0, handbraked = 0;
    for (int i = 0; i < wheels; ++i) {
        if (listed(drivenWheels, i)) ++driven;
        if (listed(handbrakeWheels, i)) ++handbraked;
    }
    float footBrake = brake * brakeForce / static_cast<float>(std::max(wheels, 1));
    // Rolling resistance acts only while coasting, with both pedals at 0, and replaces the foot
    // brake.
    if (throttle == 0 && brake == 0)
        footBrake = rollingResistance / static_cast<float>(std::max(wheels, 1));

    for (int i = 0; i < wheels; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_steering = listed(steeredWheels, i) ? glm::radians(wheelAngle_) : 0.f;
        bool onHandbrake = listed(handbrakeWheels, i) && handbrake > 0;
        float wheelBrake = footBrake;
        if (onHandbrake) {
            // No division by zero here: a wheel on the handbrake is itself part of the count.
            wheelBrake += handbrake * handbrakeForce / static_cast<float>(handbraked);
            // Blends the grip by how far the handbrake is pulled: with handbrakeGrip 0.4, half a
            // pull leaves 0.7 of frictionSlip and a full one 0.4.
            w.m_frictionSlip = frictionSlip * (1.f + (handbrakeGrip - 1.f) * handbrake);
        }
        float push =
            listed(drivenWheels, i) && driven > 0 ? drive / static_cast<float>(driven) : 0.f;
        // Bullet only brakes a wheel that gets no engine force.
        if (onHandbrake || brake > 0) push = 0;
        w.m_engineForce = push;
        // For example, a 6000 N brake over four wheels is 1500 N each, or 30 Ns in a step of 0.02
        // s.
        w.m_brake = push != 0
                        ? 0.f
                        : wheelBrake * seconds;  // Bullet takes the brake as an impulse per step
    }
}

void VehicleController::afterSimulation(float) {
    if (!vehicle_) return;
    Transform& t = transform();
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    // The lists can differ in length and may have changed since the wheels were added, so only
    // indices valid in all three are used.
    size_t n = std::min(wheelObjects.size(),
                        std::min(wheelPositions.size(), static_cast<size_t>(wheelCount())));
    for (size_t i = 0; i < n; ++i) {
        Object* wheel = wheelObjects[i].get();
        if (!wheel) continue;
        const btWheelInfo& w = vehicle_->getWheelInfo(static_cast<int>(i));
        // At rest length the wheel sits exactly at its wheelPositions entry; a spring pressed in
        // by 0.1 m raises it by 0.1. The centre of mass is not subtracted here, because the offset
        // is from the object's own origin.
        glm::vec3 local =
            wheelPositions[i] +
            glm::vec3(0, suspensionRestLength - w.m_raycastInfo.m_suspensionLength, 0);
        // The roll about the axle is applied first and the steering after it, so the axle turns
        // with the steered wheel.
        glm::quat turn = glm::angleAxis(static_cast<float>(w.m_steering), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(static_cast<float>(w.m_rotation), glm::vec3(1, 0, 0));
        wheel->transform().setPose(position + rotation * local, rotation * turn);
    }
}

}  // namespace engine
