/*
 * Holds the run's quality level together with the costs worked out from it, so that frame code
 * reads a ready struct. Names and indices are turned into a level first, and setLevel then stores
 * both. settingLevel only reads the setting; its result takes effect once passed to setLevel.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/files/Settings.h"

namespace engine {
namespace {
RenderQualityLevel g_level = RenderQualityLevel::Medium;
RenderQuality g_active = RenderQuality::forLevel(g_level);
// A compile-time constant, so it already has its value when g_active's initialiser calls forLevel
// at startup.
constexpr float unlimited = std::numeric_limits<float>::infinity();
}  // namespace

RenderQuality RenderQuality::forLevel(RenderQualityLevel level) {
    switch (level) {
        // Values follow the struct's field order. Here a 1280 x 720 window has its scene drawn at
        // 640 x 360. The other levels leave out the last value, so smallestPixels stays 0.
        case RenderQualityLevel::Low: return {0.5f, 0, false, 0.7f, 300, 1};
        case RenderQualityLevel::Medium: return {1, 2, true, 1, unlimited};
        case RenderQualityLevel::High: return {1, 4, true, 1, unlimited};
        case RenderQualityLevel::Ultra: return {1, 4, true, 1.5f, unlimited};
    }
    return {};
}

RenderQualityLevel RenderQuality::fromIndex(int index) {
    return static_cast<RenderQualityLevel>(std::clamp(index, 0, levels - 1));
}

std::optional<RenderQualityLevel> RenderQuality::parse(const std::string& name) {
    if (name == "low") return RenderQualityLevel::Low;
    if (name == "medium") return RenderQualityLevel::Medium;
    if (name == "high") return RenderQualityLevel::High;
    if (name == "ultra") return RenderQualityLevel::Ultra;
    return std::nullopt;
}

RenderQualityLevel RenderQuality::level() { return g_level; }

const RenderQuality& RenderQuality::active() { return g_active; }

void RenderQuality::setLevel(RenderQualityLevel level) {
    // Going through the index clamps an enum value cast from an out-of-range number.
    g_level = fromIndex(index(level));
    g_active = forLevel(g_level);
}

RenderQualityLevel RenderQuality::settingLevel() {
    std::string name = Settings::shared().get("render.quality", "medium");
    std::optional<RenderQualityLevel> level = parse(name);
    if (!level) Log::error("render.quality is low, medium, high or ultra, not \"" + name + "\"; medium it is");
    return level.value_or(RenderQualityLevel::Medium);
}

}  // namespace engine
