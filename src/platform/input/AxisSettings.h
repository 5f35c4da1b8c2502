#pragma once
// How a named input axis ("Horizontal", "Vertical", "Jump") reads the keys:
// which keys push it toward +1 and toward -1, how fast it moves toward the
// pressed value (sensitivity) and back to 0 once released (gravity), both in
// units per second, and whether pressing the opposite way first snaps it to 0.
// The game's axes are a table in AxisSettings.cpp (docs/controls.md).
#include <string>
#include <vector>

#include "platform/input/Keys.h"

namespace engine {

struct AxisSettings {
    std::string name;
    std::vector<Key> positive;
    std::vector<Key> negative;
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;

    // The axes every game run has: "Horizontal", "Vertical" and "Jump".
    static const std::vector<AxisSettings>& standard();
};

}  // namespace engine
