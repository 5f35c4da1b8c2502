#include "platform/input/AxisSettings.h"

namespace engine {

const std::vector<AxisSettings>& AxisSettings::standard() {
    // Arrows and WASD ramp at 3 units/s; Jump is a plain switch.
    static const std::vector<AxisSettings> axes = {
        {"Horizontal", {Keys::Right, Keys::D}, {Keys::Left, Keys::A}, 3, 3, true},
        {"Vertical", {Keys::Up, Keys::W}, {Keys::Down, Keys::S}, 3, 3, true},
        {"Jump", {Keys::Space}, {}, 1000, 1000, false},
    };
    return axes;
}

}  // namespace engine
