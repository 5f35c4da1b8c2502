/*
 * Turns one pad's state into axis values and into the keys its buttons stand in for. For the axes,
 * the stick first passes a dead zone, then competes with the d-pad and triggers through
 * stronger(), so the larger reading wins rather than a sum. The keys come from a fixed table.
 */
#include "platform/input/GamepadMapping.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Radial dead zone: small wobble of a centred stick reads 0, the rest is rescaled.
void applyDeadZone(float& x, float& y) {
    // Measured on both axes together, so the stick keeps its direction. A stick at (0.6, 0) gives
    // (0.6 - 0.2) / 0.8 = 0.5, which starts from 0 at the edge of the zone instead of jumping to
    // 0.2. The min() keeps a corner such as (1, 1) at length 1.
    float length = std::sqrt(x * x + y * y);
    if (length <= GamepadMapping::deadZone) {
        x = y = 0;
        return;
    }
    float scaled =
        std::min(1.f, (length - GamepadMapping::deadZone) / (1 - GamepadMapping::deadZone));
    x = x / length * scaled;
    y = y / length * scaled;
}

float triggerValue(float t) {
    // Unlike the stick, a trigger is not rescaled past its threshold: 0.05 reads 0 and 0.06 reads
    // 0.06.
    return t <= 0.05f ? 0.f : std::clamp(t, 0.f, 1.f);
}

}  // namespace

float GamepadMapping::stronger(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

float GamepadAxes::byName(const std::string& axis) const {
    if (axis == "Horizontal") return horizontal;
    if (axis == "Vertical") return vertical;
    if (axis == "Jump") return jump;
    return 0;
}

GamepadAxes GamepadMapping::axes(const GamepadState& pad) {
    float x = pad.leftX, y = pad.leftY;
    applyDeadZone(x, y);
    GamepadAxes out;
    float dpadX = (pad.held(GamepadButton::DpadRight) ? 1.f : 0.f) -
                  (pad.held(GamepadButton::DpadLeft) ? 1.f : 0.f);
    float dpadY = (pad.held(GamepadButton::DpadUp) ? 1.f : 0.f) -
                  (pad.held(GamepadButton::DpadDown) ? 1.f : 0.f);
    // Both triggers fully pressed cancel to 0, which lets the d-pad or the stick decide the
    // vertical axis.
    float triggers = triggerValue(pad.rightTrigger) - triggerValue(pad.leftTrigger);
    out.horizontal = std::clamp(stronger(dpadX, x), -1.f, 1.f);
    // SDL's stick y grows toward the player; pushing away is forward.
    out.vertical = std::clamp(stronger(stronger(triggers, dpadY), -y), -1.f, 1.f);
    out.jump = pad.held(GamepadButton::X) || pad.held(GamepadButton::RightShoulder) ? 1.f : 0.f;
    return out;
}

const std::vector<std::pair<GamepadButton, Key>>& GamepadMapping::keyTable() {
    // X and the right shoulder have no entry because axes() turns them into Jump. The d-pad is in
    // both places, as arrow keys and as axis values.
    static const std::vector<std::pair<GamepadButton, Key>> table = {
        {GamepadButton::A, Keys::Return},
        {GamepadButton::B, Keys::Escape},
        {GamepadButton::Back, Keys::Escape},
        {GamepadButton::Start, Keys::P},
        {GamepadButton::Y, Keys::C},
        {GamepadButton::LeftShoulder, Keys::E},
        {GamepadButton::LeftStick, Keys::N},
        {GamepadButton::DpadUp, Keys::Up},
        {GamepadButton::DpadDown, Keys::Down},
        {GamepadButton::DpadLeft, Keys::Left},
        {GamepadButton::DpadRight, Keys::Right},
    };
    return table;
}

std::vector<Key> GamepadMapping::heldKeys(const GamepadState& pad) {
    std::vector<Key> keys;
    // B and Back both stand for Escape, so a key already in the list is skipped.
    for (const auto& [button, key] : keyTable())
        if (pad.held(button) && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    return keys;
}

}  // namespace engine
