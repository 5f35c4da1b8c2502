#include "platform/render/RenderQuality.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/files/Settings.h"

namespace engine {
namespace {
RenderQuality g_active = RenderQuality::forLevel(RenderQualityLevel::Medium);
}

RenderQuality RenderQuality::forLevel(RenderQualityLevel level) {
    switch (level) {
        case RenderQualityLevel::Low: return {0.5f, 0, false, 0.7f};
        case RenderQualityLevel::Medium: return {1, 2, true, 1};
        case RenderQualityLevel::High: return {1, 4, true, 1};
    }
    return {};
}

std::optional<RenderQualityLevel> RenderQuality::parse(const std::string& name) {
    if (name == "low") return RenderQualityLevel::Low;
    if (name == "medium") return RenderQualityLevel::Medium;
    if (name == "high") return RenderQualityLevel::High;
    return std::nullopt;
}

const RenderQuality& RenderQuality::active() { return g_active; }

void RenderQuality::setActive(const RenderQuality& quality) {
    g_active = quality;
    g_active.renderScale = std::clamp(quality.renderScale, 0.25f, 1.f);
    g_active.lightsPerObject = std::clamp(quality.lightsPerObject, 0, 4);
}

void RenderQuality::applySetting() {
    std::string name = Settings::shared().get("render.quality", "medium");
    std::optional<RenderQualityLevel> level = parse(name);
    if (!level) Log::error("render.quality is low, medium or high, not \"" + name + "\"; medium it is");
    setActive(forLevel(level.value_or(RenderQualityLevel::Medium)));
}

}  // namespace engine
