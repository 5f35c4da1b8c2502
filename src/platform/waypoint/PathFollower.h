#pragma once
// Moves its object along a path (an object whose children are the waypoints,
// see WaypointPath) at a speed in metres per second, turning it about y to
// face its direction of travel. It moves at every physics step, setting the
// object's transform, so that a kinematic rigid body on the object follows
// through the physics world and its triggers fire (docs/paths.md).
//
// Switching the follower on (enabling it, or activating its object) starts
// it: the first time, or after it has run to the end of a once-path, from
// `startIndex`; after a switch-off midway it carries on toward the waypoint it
// was heading for. Either way it is no longer paused. A follower without a
// path (or with a path without waypoints) stands still, with one error line
// per switch-on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

enum class PathLoop {
    Once,      // stops on the last waypoint (the first, for a closed path)
    Loop,      // after the last waypoint heads for the first, for ever
    PingPong,  // turns back at either end, for ever
};

class PathFollower : public Behaviour {
  public:
    Ref<Object> path;
    float speed = 2;  // metres per second; negative counts as 0
    PathLoop loop = PathLoop::Once;
    int startIndex = 0;         // the waypoint it heads for first
    bool faceDirection = true;  // turn about y to face the direction of travel
    float turnSpeed = 0;        // degrees per second; 0 faces the new direction at once
    std::vector<OperationBinding> onPathEnd;  // called when a once-path is done

    static void describe(TypeBuilder<PathFollower>& t) {
        t.field("path", &PathFollower::path);
        t.field("speed", &PathFollower::speed);
        t.field(
            "loop", &PathFollower::loop,
            {{"once", PathLoop::Once}, {"loop", PathLoop::Loop}, {"pingPong", PathLoop::PingPong}});
        t.field("startIndex", &PathFollower::startIndex);
        t.field("faceDirection", &PathFollower::faceDirection);
        t.field("turnSpeed", &PathFollower::turnSpeed);
        t.field("onPathEnd", &PathFollower::onPathEnd);
        t.op("Pause", &PathFollower::Pause);
        t.op("Resume", &PathFollower::Resume);
        t.op("SetSpeed", &PathFollower::SetSpeed);
        t.op("SetPath", &PathFollower::SetPath);
        t.op("Restart", &PathFollower::Restart);
    }

    void onActivate() override;
    void onPhysicsStep() override;

    // Stops where it stands: for `waitSeconds` of scaled time, then it goes
    // on by itself; 0 (or less) waits until Resume. A new pause replaces the old.
    void Pause(float waitSeconds);
    // Goes on after a pause; nothing when it is not paused.
    void Resume();
    // Changes the speed in metres per second; negative counts as 0.
    void SetSpeed(float metresPerSecond);
    // Follows another path from its `startIndex` waypoint, keeping a pause (null: stands still).
    void SetPath(Object* newPath);
    // Starts the path again from `startIndex`, unpaused.
    void Restart();

    // Whether it stands in a pause.
    bool isPaused() const { return paused_; }
    // Seconds of scaled time left in a timed pause (0 for none or an open one).
    float pauseLeft() const { return pauseLeft_; }
    // Whether it has run to the end of a once-path.
    bool isFinished() const { return finished_; }
    // The waypoint it is heading for.
    int targetIndex() const { return target_; }

  private:
    void begin(int count);
    void move(float seconds);
    void arrive(int count);
    void face(const glm::vec3& direction, float seconds, glm::quat& rotation) const;

    int target_ = 0;
    int step_ = 1;             // +1 or -1 along the waypoints (ping-pong)
    bool closingLeg_ = false;  // a closed once-path heading back to its first waypoint
    bool begun_ = false;       // heading along the path (startIndex applied)
    bool finished_ = false;
    bool reported_ = false;  // the missing path was logged for this switch-on
    bool paused_ = false;
    float pauseLeft_ = 0;
};

}  // namespace engine
