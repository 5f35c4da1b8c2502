#pragma once
// The vehicle controller: a car or bus on Bullet's raycast vehicle, riding on
// the RigidBody of its object. Code hands it four inputs at every physics
// step — steering −1 (full left) .. 1 (full right), throttle −1 .. 1
// (negative drives backwards), brake 0 .. 1, handbrake 0 .. 1 — and they act
// in that step's simulation. It reports its signed forward speed.
//
// Every tuning value is a field, set in the vehicle's prefab
// (data/prefabs/bus.json); docs/physics.md lists them. Wheel positions are
// the wheel centres with the suspension at its rest length, in the object's
// own space (+z forward, +x right); wheelObjects, when given, are moved and
// turned with the wheels for the visuals.
//
// A vehicle that does not take inputs (takesInputs false, the holder's
// disable step) holds its brakes and ignores the inputs it is given.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/physics/BodyAction.h"

class btRaycastVehicle;
class btDiscreteDynamicsWorld;

namespace engine {

class RigidBody;
class VehicleRaycaster;

class VehicleController : public Behaviour, public BodyAction {
  public:
    // Wheels (wheel order: any; front left, front right, rear left, rear right in the bus).
    std::vector<glm::vec3> wheelPositions;
    std::vector<Ref<Object>> wheelObjects;
    std::vector<int> steeredWheels{0, 1};
    std::vector<int> drivenWheels{2, 3};
    std::vector<int> handbrakeWheels{2, 3};
    float wheelRadius = 0.5f;  // m

    // Suspension: stiffness and damping are per kg of the body (Bullet's raycast vehicle).
    float suspensionRestLength = 0.4f;   // m
    float suspensionTravel = 0.3f;       // m each way from the rest length
    float suspensionStiffness = 25.f;    // N/m per kg
    float suspensionCompression = 4.4f;  // damping while compressing, N·s/m per kg
    float suspensionDamping = 2.3f;      // damping while extending
    float maxSuspensionForce = 1e6f;     // N per wheel
    float frictionSlip = 1.2f;           // tyre grip: friction force per unit of wheel load
    float rollInfluence = 0.1f;          // 0..1: how much cornering force rolls the body

    // Drive.
    float engineForce = 18000.f;       // N, over all driven wheels at full throttle (either way)
    float maxSpeed = 22.f;             // m/s forward; the engine fades out over the last 2 m/s
    float maxReverseSpeed = 7.f;       // m/s backwards
    float brakeForce = 60000.f;        // N, over all wheels at full brake
    float handbrakeForce = 30000.f;    // N, over the handbrake wheels
    float handbrakeGrip = 0.35f;       // share of grip the handbrake wheels keep at full handbrake
    float rollingResistance = 1500.f;  // N, over all wheels when neither throttle nor brake is used
    float steeringAngle = 35.f;        // degrees of full lock standing still
    float highSpeedSteeringAngle = 12.f;  // degrees of full lock at maxSpeed
    float steeringSpeed = 150.f;          // degrees per second the wheels turn; 0: at once

    // Holder and camera.
    Ref<Object> cameraTarget;  // what the follow camera follows; null: this object
    bool takesInputs = true;

    static void describe(TypeBuilder<VehicleController>& t);

    VehicleController();
    ~VehicleController() override;

    void onActivate() override;
    void onDeactivate() override;

    // Inputs for the next physics step; out-of-range values are clamped, NaN reads as 0.
    void setInputs(float steering, float throttle, float brake, float handbrake);
    void setSteering(float value);
    void setThrottle(float value);
    void setBrake(float value);
    void setHandbrake(float value);
    float steering() const { return steering_; }
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float handbrake() const { return handbrake_; }

    // Velocity along the object's forward axis, m/s (negative when rolling backwards).
    float forwardSpeed() const;
    // Puts the vehicle upright where it stands (keeping its heading, wheels on
    // the ground below when there is one) with no motion.
    void reset();
    // Wheels whose ray meets the ground.
    int wheelsOnGround() const;
    int wheelCount() const;
    // The object the follow camera follows.
    Object* cameraTargetObject() const;
    // The steering angle the front wheels have now, degrees.
    float wheelAngle() const { return wheelAngle_; }

    // BodyAction
    void attachToBody(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
    void detachFromBody(btDiscreteDynamicsWorld& world) override;
    void beforeSimulation(float seconds) override;
    void afterSimulation(float seconds) override;

  private:
    void applyTuning();
    bool listed(const std::vector<int>& list, int wheel) const;

    Ref<RigidBody> body_;
    btRigidBody* chassis_ = nullptr;
    btDiscreteDynamicsWorld* world_ = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    float steering_ = 0, throttle_ = 0, brake_ = 0, handbrake_ = 0;
    float wheelAngle_ = 0;
    bool missingBodyLogged_ = false;
};

}  // namespace engine
