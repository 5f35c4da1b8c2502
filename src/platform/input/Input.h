#pragma once
// The game's input, read by behaviours during a frame: keys held and gone
// down or up this frame, the axes "Horizontal", "Vertical" and "Jump"
// (AxisSettings), the primary pointer (first mouse button, or the finger
// that went down first when the mouse is not held), all touches and the back key (Escape).
// Keyboard, pads and pointer are combined: a pad's button stands in for its
// key, and an axis reads whichever of keys and pads is pushed further.
//
// Raw input arrives as events (the window's event pump, or ScriptedInput in
// tests and headless runs) and pad states; they are applied at the start of
// each frame, so every behaviour sees the same state all frame long.
// docs/controls.md has the keys and the pad layout.
#include <array>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/input/AxisRamp.h"
#include "platform/input/GamepadState.h"
#include "platform/input/InputEvent.h"
#include "platform/input/TouchPoint.h"

namespace engine {

class ScriptedInput;

class Input : public System {
  public:
    Input();
    ~Input() override;

    // The input of the running engine; an idle one (nothing held) when there is none.
    static Input& current();

    // --- keys -----------------------------------------------------------------------------
    bool keyHeld(Key key) const { return held_.count(key) != 0; }
    // The key went down this frame (also when it came up again in the same frame).
    bool keyDown(Key key) const { return down_.count(key) != 0; }
    // The key came up this frame.
    bool keyUp(Key key) const { return up_.count(key) != 0; }
    // The same by SDL key name ("Return"); an unknown name reads false, with one error line.
    bool keyHeld(const std::string& name) const;
    bool keyDown(const std::string& name) const;
    bool keyUp(const std::string& name) const;
    // The back key (Escape, a pad's B or Back, a phone's back button) went down this frame.
    bool backPressed() const { return keyDown(Keys::Escape); }

    // --- axes -----------------------------------------------------------------------------
    // The axis value in -1..1 ("Jump" 0..1); an unknown name reads 0, with one error line.
    float axis(const std::string& name) const;
    // Whether an axis of that name exists.
    bool hasAxis(const std::string& name) const { return findAxis(name) != nullptr; }
    // The axis without the ramp: -1, 0 or +1 from keys, or the pad's reading.
    float axisRaw(const std::string& name) const;

    // --- pointer and touches --------------------------------------------------------------
    bool pointerHeld() const { return pointerHeld_; }
    // The primary pointer was pressed / released this frame.
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    // Pixels from the bottom-left corner.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    // Movement of the pointer since the last frame, in pixels.
    glm::vec2 pointerDelta() const { return pointerDelta_; }
    // Mouse buttons 0 (left), 1 (right), 2 (middle); other numbers read false.
    bool mouseButtonHeld(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    // Fingers on the screen this frame, in the order they went down (ended ones for one frame).
    const std::vector<TouchPoint>& touches() const { return touches_; }
    size_t touchCount() const { return touches_.size(); }

    // --- feeding --------------------------------------------------------------------------
    // Queues a raw event for the next frame start.
    void queue(const InputEvent& event) { queued_.push_back(event); }
    // The state of pad `slot` (0..3) from now on; out-of-range slots are ignored.
    void setGamepad(int slot, const GamepadState& state);
    void removeGamepad(int slot);
    // Forces an axis to a value (scripted runs) until cleared with nullopt; false for an unknown
    // axis.
    bool setAxisOverride(const std::string& name, std::optional<float> value);
    // The scripted source that tests and the headless runner use.
    ScriptedInput& scripted() { return *scripted_; }

    // Applies the queued events and pad states and advances the axes by `seconds`.
    void update(float seconds);
    // Runs update() with the frame's real time.
    void frameStart() override;

    static constexpr int maxGamepads = 4;

  private:
    struct Idle {};
    explicit Input(Idle);
    struct AxisState {
        AxisRamp ramp;
        float value = 0, raw = 0;
        std::optional<float> override;
    };
    void apply(const InputEvent& event);
    const AxisState* findAxis(const std::string& name) const;
    void unknownName(const std::string& what, const std::string& name) const;

    std::vector<InputEvent> queued_;
    std::set<Key> keyboardHeld_, held_, down_, up_, downEvents_, upEvents_;
    std::vector<AxisState> axes_;
    std::array<std::optional<GamepadState>, maxGamepads> pads_;
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    glm::vec2 mousePosition_{0.f};
    std::vector<TouchPoint> touches_;
    std::set<int64_t> touchesBegunThisFrame_;
    std::optional<int64_t> primaryFinger_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false, pointerIsTouch_ = false;
    bool mouseEvents_ = false;
    glm::vec2 pointerPosition_{0.f}, pointerDelta_{0.f};
    std::unique_ptr<ScriptedInput> scripted_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
