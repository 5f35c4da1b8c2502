/*
 * Plays the states of a controller on an object and its descendants, one step per onAfterUpdate:
 * transitions on the parameters, then time and events, then the pose, then transitions again for a
 * state or pass that has just ended. Each state is entered through enter(), which resets the time,
 * looks up the track targets and raises stateSerial_. Events and active-flag tracks run other code
 * that may call play() or setController() in the middle of a step, so the steps compare
 * stateSerial_ with the value they started from and stop when it has moved. The controller is
 * const and may be shared, so parameter values and playback position are kept here.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/Paths.h"
#include "platform/scene/SceneManager.h"

namespace engine {

BUSLINE_COMPONENT(Animator)

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controllerName_);
    t.field("speed", &Animator::speed_);
    t.field("realTime", &Animator::realTime_);
    t.op("play", &Animator::play);
}

namespace {

// A controller name is a path below data/animations/ without ".." parts.
bool isPlainControllerName(const std::string& name) {
    // "doors/main" passes; "/doors", "../doors" and "./doors" do not. A leading slash matters
    // because joining an absolute path to the data directory would replace the directory.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

bool Animator::ensureController() {
    if (controller_) return true;
    // Without a name the controller comes from code (setController), later.
    if (loadFailed_ || controllerName_.empty()) return false;
    // Set before the attempt and cleared only on success, so a controller that fails to load is
    // reported once and not tried again by each later play() or setBool().
    loadFailed_ = true;
    if (!isPlainControllerName(controllerName_)) {
        Log::error(object().path() + ": Animator controller \"" + controllerName_ +
                   "\" is not a name in data/animations");
        return false;
    }
    SceneManager* scenes = Engine::current().system<SceneManager>();
    std::filesystem::path dataDir =
        scenes ? scenes->dataDir() : std::filesystem::path(Paths::dataDir());
    std::string error;
    auto loaded =
        AnimatorController::load(dataDir / "animations" / (controllerName_ + ".json"), error);
    if (!loaded) {
        Log::error(object().path() + ": Animator controller \"" + controllerName_ +
                   "\" not loaded: " + error);
        return false;
    }
    loadFailed_ = false;
    controller_ = std::move(loaded);
    // The values are copied because setBool() changes them for this animator alone, while the
    // controller may be shared with others.
    for (const auto& [name, value] : controller_->parameters) parameters_.try_emplace(name, value);
    return true;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // A null controller counts as a failed load; otherwise ensureController() would bring in the
    // named file in its place.
    loadFailed_ = !controller_;
    parameters_.clear();
    state_ = -1;
    if (!controller_) return;
    parameters_ = controller_->parameters;
    // While switched off no state is entered; onActivate() does that later.
    if (isActiveAndEnabled()) enter(controller_->defaultState);
}

void Animator::onCreate() {
    ensureController();
}

void Animator::onActivate() {
    if (ensureController()) enter(controller_->defaultState);
}

void Animator::onAfterUpdate() {
    if (!controller_ || state_ < 0) return;
    auto keep = controller_;  // an event may replace the controller
    // passEnded_ describes this frame alone, while ended_ lasts until the next state is entered.
    passEnded_ = false;
    // Runs before time advances so that parameters set earlier in the frame pick the state that
    // gets this frame's time. Passing ended_ lets a finished state still leave by an atEnd
    // transition whose conditions come true frames later; a looping state has that chance only in
    // a frame where a pass ends.
    takeTransition(ended_);
    unsigned serial = stateSerial_;
    advance(realTime_ ? Time::realFrameTime() : Time::frameTime());
    // An event may have entered another state, whose first pose is already applied, or switched
    // the animator off. The test of state_ covers setController() with null, which leaves the
    // serial as it was.
    if (!isActiveAndEnabled() || state_ < 0 || serial != stateSerial_) return;
    // The pose at the end of a state is shown before the next state's first pose goes over it.
    applyPose();
    if (isActiveAndEnabled() && serial == stateSerial_) takeTransition(ended_ || passEnded_);
}

void Animator::play(const std::string& state) {
    if (!ensureController()) {
        // With a name set, ensureController() has already logged why the load failed.
        if (controllerName_.empty() && !controller_)
            Log::error(object().path() + ": Animator has no controller; state \"" + state +
                       "\" not played");
        return;
    }
    int index = controller_->stateIndex(state);
    if (index < 0) {
        Log::error(object().path() + ": Animator has no state \"" + state + "\"");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::info(object().path() + ": Animator is switched off; state \"" + state +
                  "\" not played");
        return;
    }
    if (index != state_) enter(index);
}

void Animator::setBool(const std::string& name, bool value) {
    // The result is not needed: without a controller parameters_ is empty, and the lookup below
    // reports the name.
    ensureController();
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Log::error(object().path() + ": Animator has no parameter \"" + name + "\"");
        return;
    }
    it->second = value;
}

bool Animator::getBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

std::string Animator::currentState() const {
    return controller_ && state_ >= 0 ? controller_->states[state_].name : std::string();
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions)
        if (getBool(c.parameter) != c.value) return false;
    return true;
}

// Takes the first transition in list order that fits, so the order in the file is the priority.
bool Animator::takeTransition(bool stateEnded) {
    for (const AnimatorTransition& t : controller_->transitions) {
        // An anyState transition is skipped when its target is already playing; otherwise it would
        // restart that state every frame while its conditions hold.
        if (t.from == AnimatorTransition::anyState ? t.to == state_ : t.from != state_) continue;
        if (t.atEnd && !stateEnded) continue;
        if (!conditionsHold(t)) continue;
        enter(t.to);
        return true;
    }
    return false;
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    ended_ = false;
    // Raised before applyPose() below, which can itself lead to another entry.
    ++stateSerial_;
    const AnimatorState& s = controller_->states[state];
    targets_.assign(s.clip.tracks.size(), nullptr);
    rotationBase_.assign(s.clip.tracks.size(), glm::vec3(0.f));
    for (size_t i = 0; i < s.clip.tracks.size(); ++i) {
        const std::string& path = s.clip.tracks[i].path;
        Object* target = path.empty() ? &object() : object().descendant(path);
        // insert() reports true only for a new path, so a missing object is logged once per
        // animator, not at each entry. The track keeps a null target and is passed over.
        if (!target && reportedPaths_.insert(path).second)
            Log::error(object().path() + ": Animator state \"" + s.name + "\": no object at \"" +
                       path + "\"");
        targets_[i] = target;
        // One-axis rotation tracks build on these angles, so axes without a track keep the value
        // they had at entry.
        if (target) rotationBase_[i] = target->transform().localEulerAngles();
    }
    applyPose();
}

// The range includes `from` but not `to`, so an event on the border of two frames fires once: with
// steps 0.1 to 0.2 and 0.2 to 0.3, an event at 0.2 belongs to the second. includeEnd closes the
// range at the end of a pass, where no later step would pick the event up.
void Animator::fireEvents(float from, float to, bool includeEnd) {
    const unsigned serial = stateSerial_;
    for (const AnimationEvent& e : controller_->states[state_].clip.events) {
        if (e.time < from || (includeEnd ? e.time > to : e.time >= to)) continue;
        object().sendMessage(e.call, e.arg);
        if (serial != stateSerial_ || !isActiveAndEnabled()) return;
    }
}

void Animator::advance(float seconds) {
    const AnimatorState& state = controller_->states[state_];
    const AnimationClip& clip = state.clip;
    float rate = std::max(0.f, speed_) * std::max(0.f, state.speed);
    float step = seconds * rate;
    // Written as a negation so that a NaN step is turned away too.
    if (!(step > 0) || ended_) return;
    const unsigned serial = stateSerial_;
    auto interrupted = [&] { return serial != stateSerial_ || !isActiveAndEnabled(); };

    // A loop without length cannot be divided into passes, so it plays as a state that ends at its
    // first step.
    if (!clip.loop || clip.length <= 0) {
        float to = time_ + step;
        bool reachesEnd = to >= clip.length;
        fireEvents(time_, reachesEnd ? clip.length : to, reachesEnd);
        if (interrupted()) return;
        // Set after the events: had one entered a new state, this would overwrite that state's
        // time of 0.
        time_ = reachesEnd ? clip.length : to;
        ended_ = passEnded_ = reachesEnd;
        return;
    }
    // Each round plays to the end of a pass and carries the rest over. With length 1, time_ 0.75
    // and step 2.5, the rests are 2.25, 1.25 and 0.25, so three passes end and time_ becomes 0.25.
    for (int passes = 0; step > 0;) {
        float to = time_ + step;
        if (to < clip.length) {
            fireEvents(time_, to, false);
            if (!interrupted()) time_ = to;
            return;
        }
        // The pass ends: its events up to and including the end, then the next pass from 0.
        fireEvents(time_, clip.length, true);
        if (interrupted()) return;
        step = to - clip.length;
        time_ = 0;
        passEnded_ = true;
        // The rest is folded into one pass without firing its events. With length 0.5 and a step
        // of 40.25 from 0, 64 passes use up 32, and the remaining 8.25 puts time_ at 0.25.
        if (++passes == maxPassesPerFrame) {
            time_ = std::fmod(step, clip.length);
            return;
        }
    }
}

void Animator::applyPose() {
    const AnimationClip& clip = controller_->states[state_].clip;
    const unsigned serial = stateSerial_;
    // Rotation tracks of one axis share their target's Euler angles, set once at the end.
    std::vector<std::pair<Object*, glm::vec3>> rotations;
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        Object* target = targets_[i].get();
        if (!target) continue;
        const AnimationTrack& track = clip.tracks[i];
        glm::vec3 value = track.sample(time_);
        Transform& tf = target->transform();
        switch (track.property) {
            case TrackProperty::Position: {
                glm::vec3 p = tf.localPosition();
                if (track.axis < 0)
                    p = value;
                else
                    p[track.axis] = value.x;
                tf.setLocalPosition(p);
                break;
            }
            case TrackProperty::Scale: {
                glm::vec3 s = tf.localScale();
                if (track.axis < 0)
                    s = value;
                else
                    s[track.axis] = value.x;
                tf.setLocalScale(s);
                break;
            }
            case TrackProperty::Rotation: {
                if (track.axis < 0) {
                    tf.setLocalEulerAngles(value);
                    break;
                }
                auto it = std::find_if(rotations.begin(), rotations.end(),
                                       [&](const auto& r) { return r.first == target; });
                // The first one-axis track of a target starts from the angles at entry and later
                // ones change the same entry. Written last, it replaces what a whole-rotation
                // track set on that target.
                if (it == rotations.end())
                    it = rotations.insert(rotations.end(), {target, rotationBase_[i]});
                it->second[track.axis] = value.x;
                break;
            }
            case TrackProperty::Active: {
                bool on = value.x > 0.5f;
                // Passing on changes alone keeps the pose from calling setActive() every frame.
                if (target->activeSelf() != on) target->setActive(on);
                // Hooks of the objects switched may have stopped or moved this animator.
                if (!isActiveAndEnabled() || serial != stateSerial_) return;
                break;
            }
        }
    }
    for (auto& [target, euler] : rotations) target->transform().setLocalEulerAngles(euler);
}

}  // namespace engine
