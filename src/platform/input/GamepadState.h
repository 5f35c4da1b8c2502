#pragma once
// One gamepad's controls as read in a frame, in SDL's game-controller layout:
// sticks -1..1 (y positive toward the player, as SDL reports it), triggers
// 0..1, buttons held or not. Gamepads (SDL) or a test fills it in.
#include <array>

namespace engine {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,  // the left stick pressed in
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

struct GamepadState {
    float leftX = 0, leftY = 0;
    float rightX = 0, rightY = 0;
    float leftTrigger = 0, rightTrigger = 0;
    std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{};

    bool held(GamepadButton b) const { return buttons[static_cast<size_t>(b)]; }
    void setHeld(GamepadButton b, bool on) { buttons[static_cast<size_t>(b)] = on; }
};

}  // namespace engine
