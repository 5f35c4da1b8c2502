/*
 * Drives a car along waypoints captured on activation by setting its pose in each physics step.
 * The position runs straight from point to point at constant speed with its height kept, while the
 * yaw follows at a limited rate. The wheel component is enabled only until the last point is
 * reached.
 */
#include "objectives/PullOverDrive.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "objectives/wheelrotation.h"
#include "platform/core/Time.h"

BUSLINE_COMPONENT(PullOverDrive)

namespace {
void spin(engine::Object* car, bool on) {
    if (auto* wheels = car ? car->component<wheelrotation>() : nullptr) wheels->setEnabled(on);
}
}  // namespace

void PullOverDrive::onActivate() {
    points_.clear();
    next_ = 0;
    for (size_t i = 0; i < object().childCount(); ++i) points_.push_back(object().child(i)->transform().position());
    // A path without children counts as parked at once, so the wheels stay off.
    spin(car.get(), !parked());
}

void PullOverDrive::onPhysicsStep() {
    if (!car || parked()) return;
    engine::Transform& t = car->transform();
    glm::vec3 at = t.position();
    float step = std::max(0.f, speed) * engine::Time::physicsStep;
    glm::vec3 heading(0.f);
    // Spends the step over as many points as it covers: with a step of 0.08 and a point 0.03 away,
    // the car lands on it and uses the other 0.05 toward the next.
    while (step > 0 && !parked()) {
        glm::vec3 to = points_[next_] - at;
        to.y = 0;
        float distance = glm::length(to);
        if (distance > step) {
            at += to * (step / distance);
            heading = to;
            break;
        }
        // A nearer point gives no usable direction, so the previous heading stands.
        if (distance > 1e-4f) heading = to;
        at = {points_[next_].x, at.y, points_[next_].z};
        step -= distance;
        if (++next_ == points_.size()) spin(car.get(), false);
    }
    glm::vec3 forward = t.forward();
    float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    if (glm::length(heading) > 1e-4f) {
        float want = glm::degrees(std::atan2(heading.x, heading.z));
        float most = turnSpeed * engine::Time::physicsStep;
        // The remainder takes the shorter way round: from yaw 170 to -170 the difference of -340
        // becomes 20.
        yaw += std::clamp(std::remainder(want - yaw, 360.f), -most, most);
    }
    t.setPose(at, engine::Transform::eulerToQuat({0, yaw, 0}));
}
