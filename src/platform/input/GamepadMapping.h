#pragma once
// What a gamepad means to the game: the left stick, the d-pad and the
// triggers feed the axes "Horizontal" (stick x, d-pad left/right) and
// "Vertical" (right trigger forward, left trigger back; stick or d-pad up and
// down), X and the right shoulder hold "Jump", and buttons stand in for keys:
// A for Return, B and Back for Escape, Start for P, Y for C, the left
// shoulder for E (the exit and enter buttons), the d-pad for the arrow
// keys (docs/controls.md).
#include <string>
#include <utility>
#include <vector>

#include "platform/input/GamepadState.h"
#include "platform/input/Keys.h"

namespace engine {

struct GamepadAxes {
    float horizontal = 0, vertical = 0, jump = 0;
    // The value for an axis name; 0 for names a pad does not drive.
    float byName(const std::string& axis) const;
};

class GamepadMapping {
  public:
    // Sticks inside this radius read 0; the rest is stretched back to 0..1.
    static constexpr float deadZone = 0.2f;

    // The reading of larger size (A on a tie), so a held trigger is not
    // cancelled by a resting stick.
    static float stronger(float a, float b);
    // The axis values a pad state gives, each in -1..1 (Jump 0..1).
    static GamepadAxes axes(const GamepadState& pad);
    // The keys the pad's held buttons stand in for.
    static std::vector<Key> heldKeys(const GamepadState& pad);
    // The button-to-key table.
    static const std::vector<std::pair<GamepadButton, Key>>& keyTable();
};

}  // namespace engine
