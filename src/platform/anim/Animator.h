#pragma once
// Plays an animator controller (data/animations/NAME.json) on an object and
// its children: named states played by name, boolean parameters that choose
// transitions, a playback speed, and clip events that call an operation on
// this object once per pass (docs/animation.md).
//
// Each activation (the object shown, or the component switched on) starts
// the default state from its beginning; parameters keep their values. While
// switched off the animator writes nothing, so the pose stays where it was.
// It runs in onAfterUpdate, so play() and setBool() calls from this frame's
// updates, routines and delayed calls take effect in the same frame.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Registry.h"

namespace engine {

class Animator : public Behaviour {
  public:
    static void describe(TypeBuilder<Animator>& t);
    // Most passes of a looping state in one frame; beyond that passes are skipped.
    static constexpr int maxPassesPerFrame = 64;

    void onCreate() override;
    void onActivate() override;
    void onAfterUpdate() override;

    // Switches to the state at its beginning; keeps playing when it is the
    // current state already. An error line for an unknown state; nothing (an
    // info line) while the animator is switched off.
    void play(const std::string& state);
    // Sets a parameter; transitions see it in this frame's update. An error
    // line when the controller has no such parameter.
    void setBool(const std::string& name, bool value);
    // A parameter's value; false when there is none.
    bool getBool(const std::string& name) const;

    // Playback speed, times each state's own; 0 holds the pose, negative counts as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Whether playback follows real time (runs while the game is paused) rather than scaled time.
    bool realTime() const { return realTime_; }
    void setRealTime(bool on) { realTime_ = on; }
    // Name of the controller file in data/animations/ (without ".json").
    const std::string& controllerName() const { return controllerName_; }
    // Uses a controller made in code instead of the file (tests, tools).
    void setController(std::shared_ptr<const AnimatorController> controller);

    // The current state's name, or "" before the first activation.
    std::string currentState() const;
    // Seconds into the current pass of the current state.
    float stateTime() const { return time_; }

  private:
    bool ensureController();
    void enter(int state);
    void advance(float seconds);
    void fireEvents(float from, float to, bool includeEnd);
    bool takeTransition(bool stateEnded);
    void applyPose();
    bool conditionsHold(const AnimatorTransition& t) const;

    std::string controllerName_;
    float speed_ = 1;
    bool realTime_ = false;

    std::shared_ptr<const AnimatorController> controller_;
    bool loadFailed_ = false;
    std::map<std::string, bool> parameters_;
    int state_ = -1;
    float time_ = 0;
    bool ended_ = false;                   // a state that does not loop reached its end
    bool passEnded_ = false;               // a pass ended during this frame
    unsigned stateSerial_ = 0;             // changes at every state entry
    std::vector<Ref<Object>> targets_;     // per track of the current state
    std::vector<glm::vec3> rotationBase_;  // Euler angles of each target at entry
    std::set<std::string> reportedPaths_;
};

}  // namespace engine
