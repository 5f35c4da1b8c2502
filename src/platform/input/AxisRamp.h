#pragma once
// The value of one key-driven axis over time: it moves toward the pressed
// direction at the axis's sensitivity and back to 0 at its gravity
// (AxisSettings). Both directions held at once count as neither.
#include "platform/input/AxisSettings.h"

namespace engine {

class AxisRamp {
  public:
    explicit AxisRamp(const AxisSettings& settings) : settings_(&settings) {}

    // Advances by `seconds` with the keys in the given state; returns the new value in -1..1.
    float step(bool positiveHeld, bool negativeHeld, float seconds);
    float value() const { return value_; }
    // -1, 0 or +1 from the keys alone, without the ramp.
    int raw() const { return raw_; }
    // Back to 0 at once (the window lost focus).
    void reset() {
        value_ = 0;
        raw_ = 0;
    }
    const AxisSettings& settings() const { return *settings_; }

  private:
    const AxisSettings* settings_;
    float value_ = 0;
    int raw_ = 0;
};

}  // namespace engine
