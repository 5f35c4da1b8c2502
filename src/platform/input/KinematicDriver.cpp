#include "platform/input/KinematicDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace engine {

BUSLINE_COMPONENT(KinematicDriver)

void KinematicDriver::onStart() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
    wheelRest_.clear();
    for (const Ref<Object>& wheel : wheels)
        wheelRest_.push_back(wheel ? wheel->transform().localRotation() : glm::quat(1, 0, 0, 0));
}

void KinematicDriver::ResetToStart() {
    speed_ = 0;
    transform().setPose(startPosition_, startRotation_);
}

void KinematicDriver::onUpdate() {
    const Input& input = Input::current();
    if (input.keyDown(Keys::Return)) {
        ResetToStart();
        return;
    }
    float dt = Time::frameTime();
    float throttle = std::clamp(input.axis("Vertical"), -1.f, 1.f);
    float steer = std::clamp(input.axis("Horizontal"), -1.f, 1.f);

    if (throttle != 0 && (speed_ == 0 || (throttle > 0) == (speed_ > 0))) {
        speed_ += throttle * acceleration * dt;
    } else if (throttle != 0) {
        // Pressing against the motion brakes first; the sign flips only once stopped.
        float slowed = std::max(0.f, std::abs(speed_) - std::abs(throttle) * braking * dt);
        speed_ = std::copysign(slowed, speed_);
    } else {
        speed_ = std::copysign(std::max(0.f, std::abs(speed_) - rolling * dt), speed_);
    }
    speed_ = std::clamp(speed_, -maxReverse, maxSpeed);

    // A car turns in proportion to how fast it rolls, and the other way backing up.
    float rate = turnRate * steer * std::clamp(speed_ / 6.f, -1.f, 1.f);
    transform().rotate(glm::vec3(0, 1, 0), rate * dt, Space::World);
    transform().translate(transform().forward() * speed_ * dt, Space::World);

    if (wheelRadius > 0)
        wheelAngle_ = std::fmod(wheelAngle_ + glm::degrees(speed_ * dt / wheelRadius), 360.f);
    // Each wheel turns about the vehicle's x axis, on top of how it was set up.
    glm::quat spin = glm::angleAxis(glm::radians(wheelAngle_), glm::vec3(1, 0, 0));
    for (size_t i = 0; i < wheels.size() && i < wheelRest_.size(); ++i)
        if (wheels[i]) wheels[i]->transform().setLocalRotation(spin * wheelRest_[i]);
}

}  // namespace engine
