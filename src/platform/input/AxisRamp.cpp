/*
 * Moves an axis value toward the held direction, or toward 0 when the keys cancel out, by at most
 * rate times seconds per step and never past the target.
 */
#include "platform/input/AxisRamp.h"

#include <algorithm>

namespace engine {
namespace {
float moveToward(float from, float to, float maxStep) {
    if (from < to) return std::min(from + maxStep, to);
    return std::max(from - maxStep, to);
}
}  // namespace

float AxisRamp::step(bool positiveHeld, bool negativeHeld, float seconds) {
    seconds = std::max(seconds, 0.f);
    raw_ = (positiveHeld ? 1 : 0) - (negativeHeld ? 1 : 0);
    if (raw_ != 0) {
        // With snap, a value of 0.8 drops to 0 before moving toward -1, instead of first
        // unwinding.
        if (settings_->snap && value_ * static_cast<float>(raw_) < 0) value_ = 0;
        value_ = moveToward(value_, static_cast<float>(raw_), settings_->sensitivity * seconds);
    } else {
        value_ = moveToward(value_, 0, settings_->gravity * seconds);
    }
    return value_;
}

}  // namespace engine
