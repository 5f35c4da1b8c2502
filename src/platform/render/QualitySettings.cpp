/*
 * Clamps the quality level on entry so that it can index the distance table directly: setLevel(7)
 * stores 3, whose distance is infinite.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace engine {

void QualitySettings::setLevel(int level) {
    level_ = std::clamp(level, 0, levels - 1);
}

float QualitySettings::drawDistance() {
    static const std::array<float, levels> distances = {120.f, 200.f, 350.f, std::numeric_limits<float>::infinity()};
    return distances[static_cast<size_t>(level_)];
}

}  // namespace engine
