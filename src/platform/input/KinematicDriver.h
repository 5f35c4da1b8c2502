#pragma once
// A test driver for vehicles without physics: moves its object over flat
// ground by the axes "Vertical" (throttle forward, brake and reverse) and
// "Horizontal" (steering), turning like a car (only while moving, reversed
// when backing up), and spins the listed wheels to match. Return puts the
// object back where it started. Used by the street demo until the physics
// bus drives it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

class KinematicDriver : public Behaviour {
  public:
    float maxSpeed = 16;       // metres per second forward
    float maxReverse = 5;      // metres per second backward
    float acceleration = 5;    // metres per second squared
    float braking = 12;        // metres per second squared
    float rolling = 1.5f;      // slowing without throttle, metres per second squared
    float turnRate = 35;       // degrees per second at full lock and full speed
    float wheelRadius = 0.5f;  // metres
    std::vector<Ref<Object>> wheels;

    static void describe(TypeBuilder<KinematicDriver>& t) {
        t.field("maxSpeed", &KinematicDriver::maxSpeed);
        t.field("maxReverse", &KinematicDriver::maxReverse);
        t.field("acceleration", &KinematicDriver::acceleration);
        t.field("braking", &KinematicDriver::braking);
        t.field("rolling", &KinematicDriver::rolling);
        t.field("turnRate", &KinematicDriver::turnRate);
        t.field("wheelRadius", &KinematicDriver::wheelRadius);
        t.field("wheels", &KinematicDriver::wheels);
        t.op("ResetToStart", &KinematicDriver::ResetToStart);
    }
    void onStart() override;
    void onUpdate() override;

    // Puts the object back on its starting pose, standing still.
    void ResetToStart();
    // Signed forward speed in metres per second.
    float speed() const { return speed_; }

  private:
    float speed_ = 0;
    float wheelAngle_ = 0;
    glm::vec3 startPosition_{0.f};
    glm::quat startRotation_{1, 0, 0, 0};
    std::vector<glm::quat> wheelRest_;
};

}  // namespace engine
