/*
 * Walks an object from waypoint to waypoint, spending each physics step's distance over as many
 * legs as it covers. onPhysicsStep() takes a pause out of the step's time and passes the rest to
 * move(), which lets arrive() pick the next target at each waypoint reached and turns the object
 * once at the end. Restart() and SetPath() move nothing themselves: they clear begun_, and the
 * next move() that finds waypoints applies startIndex through begin().
 */
#include "platform/waypoint/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/waypoint/WaypointPath.h"

namespace engine {

BUSLINE_COMPONENT(PathFollower)

namespace {
// Times and distances below these count as none.
constexpr float kTimeTolerance = 1e-6f;
constexpr float kDistanceTolerance = 1e-6f;

// Yaw in degrees about y: 0 along +z, 90 along +x.
float yawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}
// Brings an angle difference into -180 to 180, so 350 becomes -10.
float shortestTurn(float degrees) {
    return degrees - 360.f * std::round(degrees / 360.f);
}
// NaN and infinity also become 0, which keeps them out of the position and the pause timer.
float nonNegative(float value) {
    return std::isfinite(value) && value > 0 ? value : 0.f;
}
}  // namespace

void PathFollower::onActivate() {
    // After an unfinished run begun_ stays set, so target_, step_ and closingLeg_ carry on
    // unchanged.
    if (finished_) {
        begun_ = false;
        finished_ = false;
    }
    paused_ = false;
    pauseLeft_ = 0;
    reported_ = false;
}

void PathFollower::begin(int count) {
    begun_ = true;
    finished_ = false;
    closingLeg_ = false;
    step_ = 1;
    target_ = 0;
    if (startIndex < 0 || startIndex >= count) {
        Log::error(object().path() + " PathFollower: startIndex " +
                   formatNumber(static_cast<long long>(startIndex)) + " is not a waypoint of " +
                   path.get()->path() + " (0 to " +
                   formatNumber(static_cast<long long>(count - 1)) + "); it starts at 0");
        return;
    }
    target_ = startIndex;
}

void PathFollower::onPhysicsStep() {
    if (finished_) return;
    float seconds = Time::physicsStep;
    if (paused_) {
        // Paused with no time left means an open pause, which only Resume(), Restart() or a new
        // activation ends.
        if (pauseLeft_ <= 0) return;
        // With 0.005 s left and a step of 0.02 s this gives -0.015, so the object still moves for
        // 0.015 s.
        pauseLeft_ -= seconds;
        if (pauseLeft_ > kTimeTolerance) return;
        // The wait ran out within this step: move for what is left of it.
        seconds = std::max(0.f, -pauseLeft_);
        paused_ = false;
        pauseLeft_ = 0;
    }
    move(seconds);
}

void PathFollower::move(float seconds) {
    Object* p = path.get();
    const int count = p ? static_cast<int>(WaypointPath::waypointCount(*p)) : 0;
    if (count == 0) {
        if (!reported_)
            Log::error(object().path() + " PathFollower: " +
                       (p ? "the path " + p->path() + " has no waypoints"
                          : std::string("no path to follow")));
        reported_ = true;
        return;
    }
    if (!begun_) begin(count);
    if (seconds <= 0) return;
    target_ = std::clamp(target_, 0, count - 1);  // the path may have lost waypoints

    Transform& tr = transform();
    const glm::vec3 from = tr.position();
    glm::vec3 position = from;
    glm::vec3 heading(0.f);
    float remaining = nonNegative(speed) * seconds;
    // Passing several waypoints in one step is fine; the guard stops a path
    // whose waypoints all coincide from spinning here.
    for (int guard = 0; guard <= count + 1 && remaining > 0 && !finished_; ++guard) {
        const glm::vec3 goal = WaypointPath::waypoint(*p, static_cast<size_t>(target_));
        const glm::vec3 toGoal = goal - position;
        const float distance = glm::length(toGoal);
        // With 0.5 m remaining and the goal 2 m away it covers a quarter of the leg. An exact
        // match falls through and counts as arriving.
        if (distance > remaining) {
            position += toGoal * (remaining / distance);
            heading = toGoal;
            break;
        }
        // A waypoint at the current position gives no direction, so the heading of the leg before
        // is kept.
        if (distance > kDistanceTolerance) heading = toGoal;
        position = goal;
        remaining -= distance;
        arrive(count);
    }

    if (position != from || heading != glm::vec3(0.f)) {
        glm::quat rotation = tr.rotation();
        if (faceDirection && glm::length(glm::vec2(heading.x, heading.z)) > kDistanceTolerance) {
            face(heading, seconds, rotation);
            tr.setPose(position, rotation);
        } else {
            tr.setPosition(position);
        }
    }
    // Runs after the pose is set, so the calls find the object at its end position. They are
    // copied first because a call may change onPathEnd, and nothing after them overwrites a
    // Restart() made from one.
    if (finished_) {
        const std::vector<OperationBinding> calls = onPathEnd;
        for (const OperationBinding& call : calls) call.invoke();
    }
}

// Chooses the next target once target_ is reached. A closed once-path of three waypoints started
// at 0 heads for 0, 1, 2 and 0 again, and closingLeg_ is what tells that last arrival from the
// first.
void PathFollower::arrive(int count) {
    switch (loop) {
        case PathLoop::Once:
            if (closingLeg_) {
                finished_ = true;
            } else if (target_ + 1 < count) {
                ++target_;
            } else if (count > 1 && WaypointPath::isClosed(*path.get())) {
                closingLeg_ = true;
                target_ = 0;
            } else {
                finished_ = true;
            }
            break;
        case PathLoop::Loop:
            target_ = (target_ + 1) % count;
            break;
        case PathLoop::PingPong:
            // A single waypoint has no neighbour: turning back would make the target -1.
            if (count == 1) break;
            // Of three waypoints, reaching 2 with step_ 1 would give 3, so step_ becomes -1 and
            // the next target is 1.
            if (target_ + step_ < 0 || target_ + step_ >= count) step_ = -step_;
            target_ += step_;
            break;
    }
}

void PathFollower::face(const glm::vec3& direction, float seconds, glm::quat& rotation) const {
    float yaw = yawOf(direction);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // A forward axis pointing straight up or down has no yaw to turn from, so the new direction is
    // taken at once.
    if (turnSpeed > 0 && glm::length(glm::vec2(forward.x, forward.z)) > kDistanceTolerance) {
        const float current = yawOf(forward);
        const float most = turnSpeed * seconds;
        // From 170 to -170 degrees the short way is +20; at 90 degrees per second and a 0.02 s
        // step the turn is held to 1.8, giving 171.8.
        yaw = current + std::clamp(shortestTurn(yaw - current), -most, most);
    }
    // Built from yaw alone, so any pitch or roll the object had is dropped.
    rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
}

void PathFollower::Pause(float waitSeconds) {
    paused_ = true;
    pauseLeft_ = nonNegative(waitSeconds);
}

void PathFollower::Resume() {
    paused_ = false;
    pauseLeft_ = 0;
}

void PathFollower::SetSpeed(float metresPerSecond) {
    speed = nonNegative(metresPerSecond);
}

void PathFollower::SetPath(Object* newPath) {
    path = newPath;
    begun_ = false;
    finished_ = false;
    reported_ = false;
}

void PathFollower::Restart() {
    begun_ = false;
    finished_ = false;
    Resume();
}

}  // namespace engine
