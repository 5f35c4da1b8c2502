/*
 * Keeps the tweens in one vector and moves each through its delay, its run and its completion
 * call. A from-tween takes its axes and jumps inside start; the others take them and read their
 * start values in begin, once the delay is over. Stopping or losing all axes only sets `done`, and
 * advance erases such entries after its loop, so completion calls may start and stop tweens during
 * a pass without shifting the indices it uses.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/tween/Easing.h"

namespace engine {
namespace {

// Frame times are floats; a delay or duration must not miss the frame that reaches it.
constexpr double kTimeTolerance = 1e-6;

// Brings an angle difference into -180..180 by taking off whole turns: 350 becomes -10 and 270
// becomes -90. A half turn changes sign, as std::round rounds halves away from zero.
float shortestTurn(float degrees) {
    return degrees - 360.f * std::round(degrees / 360.f);
}

// Turns NaN and infinity into 0 as well as negatives; an infinite delay or duration would never be
// reached.
float sanitise(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
}

}  // namespace

TweenId TweenSystem::start(Object& object, TweenProperty property, bool from,
                           const TweenOptions& options) {
    Running t;
    t.id = nextId_++;
    t.object = &object;
    t.property = property;
    t.from = from;
    t.options = options;
    t.options.time = sanitise(options.time);
    t.options.delay = sanitise(options.delay);
    if (!t.options.completionTarget) t.options.completionTarget = &object;
    const std::optional<float>* axes[3] = {&options.x, &options.y, &options.z};
    for (int a = 0; a < 3; ++a)
        if (axes[a]->has_value()) {
            // One bit per given axis: x and z together give binary 101, which is 5.
            t.axes |= 1u << a;
            t.target[a] = **axes[a];
        }
    t.delayLeft = t.options.delay;

    if (from) {
        // Jump now, so that a delayed pop-in stays hidden while it waits, and
        // return to where the object is, or to where a tween it interrupts
        // was taking it.
        glm::vec3 back = read(t);
        // Replaces `back` on the axes that a running tween gives up with that tween's end value.
        // An object at 1.4 on its way to 2 thus returns to 2 and not to 1.4.
        claimAxes(t, &back);
        t.endValue = back;
        t.startValue = back;
        // A rotation starts at an angle counted from `back`, so that plain interpolation turns the
        // short way. With back 10 and target 350 the turn is -20, and the start value is -10.
        for (int a = 0; a < 3; ++a)
            if (t.axes & (1u << a))
                t.startValue[a] = property == TweenProperty::Rotation
                                      ? back[a] + shortestTurn(t.target[a] - back[a])
                                      : t.target[a];
        apply(t, 0.0);
    }
    // `t` is moved from here, so the id is read from the stored entry. The vector may reallocate,
    // which invalidates references to its elements.
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

void TweenSystem::stop(TweenId id) {
    for (Running& t : tweens_)
        if (t.id == id) t.done = true;
}

void TweenSystem::stopAll(const Object& object) {
    for (Running& t : tweens_)
        if (t.object.get() == &object) t.done = true;
}

// A finished tween can stay in the vector until the next advance, so finding the id is not enough.
bool TweenSystem::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const Running& t) { return t.id == id && !t.done; });
}

size_t TweenSystem::count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Running& t) { return !t.done; }));
}

void TweenSystem::frameStart() {
    advance(Time::frameTime(), Time::realFrameTime());
}

void TweenSystem::advance(float scaledSeconds, float realSeconds) {
    // Tweens started by completion calls wait for the next frame; the vector
    // may grow during a completion call, so no reference outlives one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& t = tweens_[i];
        if (t.done) continue;
        const Object* object = t.object.get();
        // The tween ends here without its completion call, and before anything reads the object's
        // transform.
        if (!object || object->destroyed()) {
            t.done = true;
            continue;
        }
        double dt = t.options.realTime ? realSeconds : scaledSeconds;
        if (!t.started) {
            t.delayLeft -= dt;
            if (t.delayLeft > kTimeTolerance) continue;
            // The part of the frame left after the delay counts as running time: a delay of 0.1
            // and a frame of 0.16 leave 0.06. The max covers a delay that ended just inside the
            // tolerance.
            dt = std::max(0.0, -t.delayLeft);
            t.started = true;
            if (!t.from) begin(t);
        }
        t.elapsed += dt;
        const double time = t.options.time;
        const EaseType ease = t.options.ease;
        // The phase runs 0..2 and is mirrored above 1: with time 2 and 3 seconds elapsed it is
        // 1.5, so the curve is read at 0.5 on the way back. A zero duration would divide by zero;
        // it goes to the next branch and finishes as if it did not loop.
        if (t.options.loop == TweenLoop::PingPong && time > 0) {
            double phase = std::fmod(t.elapsed, 2 * time) / time;
            apply(t, Easing::evaluate(ease, phase <= 1 ? phase : 2 - phase));
        } else if (t.elapsed >= time - kTimeTolerance) {
            // Exactly on the end values: a curve's last value is off by a rounding error
            // (in-back gives 1 - 2e-16), and a button shrunk to nearly nothing still takes
            // a tap at its centre.
            const double last = Easing::evaluate(ease, 1.0);
            apply(t, std::fabs(last - 1) < 1e-9 ? 1.0 : std::fabs(last) < 1e-9 ? 0.0 : last);
            finish(t);  // may add tweens: t is not used after this
        } else {
            apply(t, Easing::evaluate(ease, t.elapsed / time));
        }
    }
    std::erase_if(tweens_, [](const Running& t) { return t.done; });
}

// Axes are taken without asking for the others' end values, because this tween sets out from where
// the object stands now. For rotation the end may lie beyond a full turn: from 350 to 10 it
// becomes 370.
void TweenSystem::begin(Running& t) {
    claimAxes(t, nullptr);
    t.startValue = read(t);
    t.endValue = t.startValue;
    for (int a = 0; a < 3; ++a)
        if (t.axes & (1u << a))
            t.endValue[a] = t.property == TweenProperty::Rotation
                                ? t.startValue[a] + shortestTurn(t.target[a] - t.startValue[a])
                                : t.target[a];
}

// Keeps the rule that an axis of one property on one object belongs to at most one live claimed
// tween. Tweens still waiting in their delay have claimed nothing and are passed over; they take
// the axes themselves when they begin. Local and world tweens of the same property compete with
// each other.
void TweenSystem::claimAxes(Running& t, glm::vec3* theirEnds) {
    t.claimed = true;
    const Object* object = t.object.get();
    for (Running& other : tweens_) {
        if (&other == &t || other.done || !other.claimed || other.property != t.property ||
            other.object.get() != object)
            continue;
        const unsigned shared = other.axes & t.axes;
        if (!shared) continue;
        if (theirEnds)
            for (int a = 0; a < 3; ++a)
                if (shared & (1u << a)) (*theirEnds)[a] = other.endValue[a];
        other.axes &= ~shared;
        // A tween left with no axes ends without its completion call; one that keeps some runs on
        // with those.
        if (!other.axes) other.done = true;
    }
}

glm::vec3 TweenSystem::read(const Running& t) const {
    const Transform& tr = t.object.get()->transform();
    switch (t.property) {
        case TweenProperty::Scale:
            return tr.localScale();
        case TweenProperty::Position:
            return t.options.local ? tr.localPosition() : tr.position();
        case TweenProperty::Rotation:
            return t.options.local ? tr.localEulerAngles() : tr.eulerAngles();
    }
    return glm::vec3(0.f);
}

void TweenSystem::apply(Running& t, double fraction) {
    // A tween given no axes changes nothing but still runs its time and makes its completion call.
    if (!t.axes) return;
    // The current value is read afresh each time, so axes this tween does not own keep what other
    // tweens or code wrote to them.
    glm::vec3 value = read(t);
    for (int a = 0; a < 3; ++a)
        if (t.axes & (1u << a))
            value[a] =
                static_cast<float>(t.startValue[a] + (t.endValue[a] - t.startValue[a]) * fraction);
    Transform& tr = t.object.get()->transform();
    switch (t.property) {
        case TweenProperty::Scale:
            tr.setLocalScale(value);
            break;
        case TweenProperty::Position:
            t.options.local ? tr.setLocalPosition(value) : tr.setPosition(value);
            break;
        case TweenProperty::Rotation:
            t.options.local ? tr.setLocalEulerAngles(value) : tr.setEulerAngles(value);
            break;
    }
}

void TweenSystem::finish(Running& t) {
    // Set before the call, so that isRunning already answers false for this tween inside it.
    t.done = true;
    if (t.options.completionCall.empty()) return;
    // Copied because the operation may start tweens, and a growing vector would take `t` and its
    // string away during the call.
    const std::string operation = t.options.completionCall;
    Object* target = t.options.completionTarget.get();
    if (!target) {
        Log::error(t.object.get()->path() + ": the object of the tween's completion call \"" +
                   operation + "\" is gone");
        return;
    }
    target->sendMessage(operation);
}

}  // namespace engine
