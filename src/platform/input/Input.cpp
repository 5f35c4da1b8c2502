/*
 * Turns queued events, pad states and key-driven ramps into one consistent picture of the input
 * per frame. frameStart() calls update(), which forgets last frame's edges, applies the queued
 * events, merges keyboard and pads into one held set, derives the keys' down and up sets, steps
 * the axes and picks the primary pointer. The queries only read the result, so what they report
 * about keys, buttons and axes stays the same until the next update, apart from unknown names
 * being logged.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/GamepadMapping.h"
#include "platform/input/ScriptedInput.h"

namespace engine {
namespace {
// The Input that current() returns; not owned. The constructor and destructor maintain it.
Input* g_current = nullptr;
}  // namespace

Input::Input(Idle) : scripted_(std::make_unique<ScriptedInput>(*this)) {
    // AxisRamp keeps a pointer to its settings, which stays valid because standard() returns a
    // static table.
    for (const AxisSettings& a : AxisSettings::standard())
        axes_.push_back(AxisState{AxisRamp(a), 0, 0, std::nullopt});
}

Input::Input() : Input(Idle{}) {
    // The newest Input becomes the current one; the Idle constructor skips this step.
    g_current = this;
}

Input::~Input() {
    // Destroying an older Input must not unhook a newer one that has since taken over.
    if (g_current == this) g_current = nullptr;
}

Input& Input::current() {
    if (g_current) return *g_current;
    static Input idle{Idle{}};
    return idle;
}

void Input::unknownName(const std::string& what, const std::string& name) const {
    // insert() reports whether the pair is new, so a wrong name polled every frame logs one error.
    if (reported_.insert(what + ":" + name).second)
        Log::error("input: unknown " + what + " \"" + name + "\"");
}

bool Input::keyHeld(const std::string& name) const {
    if (auto k = Keys::fromName(name)) return keyHeld(*k);
    unknownName("key", name);
    return false;
}

bool Input::keyDown(const std::string& name) const {
    if (auto k = Keys::fromName(name)) return keyDown(*k);
    unknownName("key", name);
    return false;
}

bool Input::keyUp(const std::string& name) const {
    if (auto k = Keys::fromName(name)) return keyUp(*k);
    unknownName("key", name);
    return false;
}

const Input::AxisState* Input::findAxis(const std::string& name) const {
    for (const AxisState& a : axes_)
        if (a.ramp.settings().name == name) return &a;
    return nullptr;
}

float Input::axis(const std::string& name) const {
    if (const AxisState* a = findAxis(name)) return a->value;
    unknownName("axis", name);
    return 0;
}

float Input::axisRaw(const std::string& name) const {
    if (const AxisState* a = findAxis(name)) return a->raw;
    unknownName("axis", name);
    return 0;
}

bool Input::setAxisOverride(const std::string& name, std::optional<float> value) {
    for (AxisState& a : axes_)
        if (a.ramp.settings().name == name) {
            // Takes effect at the next update(), which copies it into the axis; an empty value
            // lifts the override. An unknown name returns false without an error line.
            a.override = value ? std::optional<float>(std::clamp(*value, -1.f, 1.f)) : std::nullopt;
            return true;
        }
    return false;
}

bool Input::mouseButtonHeld(int button) const {
    return button >= 0 && button < 3 && mouseHeld_[button];
}
bool Input::mouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseDown_[button];
}
bool Input::mouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseUp_[button];
}

void Input::setGamepad(int slot, const GamepadState& state) {
    // The state stays in force for every update until it is replaced or removed; a slot out of
    // range is ignored.
    if (slot >= 0 && slot < maxGamepads) pads_[slot] = state;
}

void Input::removeGamepad(int slot) {
    if (slot >= 0 && slot < maxGamepads) pads_[slot].reset();
}

void Input::frameStart() {
    update(Time::realFrameTime());
}

void Input::apply(const InputEvent& e) {
    auto touch = [&](int64_t id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const TouchPoint& t) { return t.id == id; });
    };
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            keyboardHeld_.insert(e.key);
            // Recorded beside the held set, because a press and release within one frame leaves no
            // trace there.
            downEvents_.insert(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            keyboardHeld_.erase(e.key);
            upEvents_.insert(e.key);
            break;
        case InputEvent::Kind::MouseDown:
            mouseEvents_ = true;
            mousePosition_ = e.position;
            if (e.button >= 0 && e.button < 3) {
                mouseHeld_[e.button] = true;
                mouseDown_[e.button] = true;
            }
            break;
        case InputEvent::Kind::MouseUp:
            mouseEvents_ = true;
            mousePosition_ = e.position;
            if (e.button >= 0 && e.button < 3) {
                mouseHeld_[e.button] = false;
                mouseUp_[e.button] = true;
            }
            break;
        case InputEvent::Kind::MouseMove:
            mouseEvents_ = true;
            mousePosition_ = e.position;
            break;
        case InputEvent::Kind::TouchDown: {
            auto it = touch(e.touchId);
            if (it != touches_.end() && it->down())
                break;  // a repeated down of a finger already down
            // The finger lifted earlier in this frame and landed again; its old entry gives way so
            // that one id has one entry.
            if (it != touches_.end()) touches_.erase(it);
            touches_.push_back(TouchPoint{e.touchId, e.position, {0, 0}, TouchPhase::Began});
            touchesBegunThisFrame_.insert(e.touchId);
            break;
        }
        case InputEvent::Kind::TouchMove: {
            auto it = touch(e.touchId);
            if (it == touches_.end() || !it->down()) break;
            // Moves within a frame add up: steps of (3, 0) and (2, 0) give a delta of (5, 0).
            it->delta += e.position - it->position;
            it->position = e.position;
            // A finger that lands and moves in one frame stays Began, so its start is not hidden.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        }
        case InputEvent::Kind::TouchUp: {
            auto it = touch(e.touchId);
            if (it == touches_.end() || !it->down()) break;
            it->delta += e.position - it->position;
            it->position = e.position;
            // The entry stays in the list for the rest of this frame, so readers can see the end.
            it->phase = TouchPhase::Ended;
            break;
        }
        case InputEvent::Kind::ReleaseAll:
            // Lets a key pressed earlier in this same frame still count as a tap.
            for (Key k : keyboardHeld_) upEvents_.insert(k);
            keyboardHeld_.clear();
            for (int b = 0; b < 3; ++b)
                if (mouseHeld_[b]) {
                    mouseHeld_[b] = false;
                    mouseUp_[b] = true;
                }
            for (TouchPoint& t : touches_)
                if (t.down()) t.phase = TouchPhase::Canceled;
            // Drops the ramps to 0 at once; otherwise an axis at 1 with gravity 3 would take a
            // third of a second to fade.
            for (AxisState& a : axes_) a.ramp.reset();
            break;
    }
}

void Input::update(float seconds) {
    // Forget what belonged to the last frame.
    downEvents_.clear();
    upEvents_.clear();
    mouseDown_ = {};
    mouseUp_ = {};
    mouseEvents_ = false;
    touchesBegunThisFrame_.clear();
    // Must come before the loop below, which would otherwise turn finished touches back into
    // stationary ones.
    std::erase_if(touches_, [](const TouchPoint& t) { return !t.down(); });
    for (TouchPoint& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {0, 0};
    }
    // The pointer's last state is saved here because the end of this method overwrites it and
    // needs both to compare.
    const bool wasPointerHeld = pointerHeld_;
    const bool wasTouch = pointerIsTouch_;
    const glm::vec2 lastPointer = pointerPosition_;

    // Runs before the queue is taken, so events it queues are applied in this same update.
    scripted_->feed(Time::frameCount());
    std::vector<InputEvent> events;
    events.swap(queued_);
    for (const InputEvent& e : events) apply(e);

    // Keys: the keyboard's plus those the pads' buttons stand in for.
    GamepadAxes pad;
    // The down and up sets come from comparing last frame's held keys with the new ones. Repeated
    // key-down events therefore give no second press, and a key held on both keyboard and pad goes
    // up only when both let go.
    std::set<Key> previous = std::move(held_);
    held_ = keyboardHeld_;
    for (const auto& state : pads_) {
        if (!state) continue;
        for (Key k : GamepadMapping::heldKeys(*state)) held_.insert(k);
        GamepadAxes a = GamepadMapping::axes(*state);
        pad.horizontal = GamepadMapping::stronger(pad.horizontal, a.horizontal);
        pad.vertical = GamepadMapping::stronger(pad.vertical, a.vertical);
        pad.jump = std::max(pad.jump, a.jump);
    }
    down_.clear();
    up_.clear();
    for (Key k : held_)
        if (!previous.count(k)) down_.insert(k);
    for (Key k : previous)
        if (!held_.count(k)) up_.insert(k);
    // A tap that went down and up inside one frame still counts as both.
    for (Key k : downEvents_)
        if (upEvents_.count(k) && !held_.count(k)) {
            down_.insert(k);
            up_.insert(k);
        }

    for (AxisState& a : axes_) {
        auto anyHeld = [&](const std::vector<Key>& keys) {
            return std::any_of(keys.begin(), keys.end(),
                               [&](Key k) { return held_.count(k) != 0; });
        };
        // The ramp sees the merged held set, so d-pad keys move it as well. A frame of 0.1 s at
        // sensitivity 3 moves it by 0.3.
        a.ramp.step(anyHeld(a.ramp.settings().positive), anyHeld(a.ramp.settings().negative),
                    seconds);
        float padValue = pad.byName(a.ramp.settings().name);
        // A ramp at -0.3 against a stick at 0.5 gives 0.5; the two are never added.
        a.value = GamepadMapping::stronger(a.ramp.value(), padValue);
        a.raw = GamepadMapping::stronger(static_cast<float>(a.ramp.raw()), padValue);
        // Applied after the ramp has stepped, so the ramp keeps following the keys and takes over
        // from its own value once the override is lifted.
        if (a.override) a.value = a.raw = *a.override;
    }

    // The primary pointer: the left mouse button, else the finger that went down
    // while no other was down. A later finger never takes over.
    if (!primaryFinger_)
        for (const TouchPoint& t : touches_)
            if (touchesBegunThisFrame_.count(t.id)) {
                // Only a touch begun this frame qualifies, so a finger already resting on the
                // screen is not promoted when the primary one lifts.
                primaryFinger_ = t.id;
                break;
            }
    const TouchPoint* finger = nullptr;
    for (const TouchPoint& t : touches_)
        if (primaryFinger_ && t.id == *primaryFinger_) finger = &t;
    // Covers a primary finger that lifted while the mouse was driving: its touch is gone, and the
    // id must not block the next finger.
    if (!finger) primaryFinger_.reset();
    // The mouse also drives in the frame its left button is released, so that release reaches
    // pointerUp_ before a finger can take over.
    bool mouseDrives = mouseHeld_[0] || mouseDown_[0] || mouseUp_[0] || !finger;
    pointerIsTouch_ = !mouseDrives;
    if (mouseDrives) {
        pointerHeld_ = mouseHeld_[0];
        // After a finger lifts, the pointer stays where it was until the mouse reports.
        pointerPosition_ = (!wasTouch || mouseEvents_) ? mousePosition_ : lastPointer;
        pointerDown_ = mouseDown_[0] || (pointerHeld_ && !wasPointerHeld);
        pointerUp_ = mouseUp_[0];
    } else {
        bool begun = touchesBegunThisFrame_.count(finger->id) != 0;
        // A finger that lands and lifts within one frame reports down and up together, without
        // being held.
        pointerHeld_ = finger->down();
        pointerPosition_ = finger->position;
        pointerDown_ = begun;
        pointerUp_ = !finger->down();
        // Frees the place after the lift has been reported, so a finger landing next frame can
        // become primary.
        if (!finger->down()) primaryFinger_.reset();
    }
    // A finger taking over the pointer puts it where it lands, without a movement.
    bool jumped = pointerIsTouch_ && (!wasTouch || pointerDown_);
    // pointerDown_ covers a new finger landing in the frame after the last one lifted, when
    // wasTouch is still true; without it the gap between the two would read as a drag.
    pointerDelta_ = jumped ? glm::vec2(0.f) : pointerPosition_ - lastPointer;
}

}  // namespace engine
