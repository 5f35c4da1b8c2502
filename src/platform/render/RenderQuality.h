#pragma once
// The render-quality setting: what a frame may cost. Low draws the 3D scene
// at half the window's resolution (the UI stays sharp), with no point lights
// and no blob shadows and the fog (and so the drawing distance) pulled in, so
// that it holds 60 frames a second in software on two threads; medium, the
// default, gives each object the two nearest point lights that reach it;
// high four. The level is read from the setting "render.quality" (low,
// medium or high; --quality on the command line).
#include <optional>
#include <string>

namespace engine {

enum class RenderQualityLevel { Low, Medium, High };

struct RenderQuality {
    float renderScale = 1;   // of the window's pixels the 3D scene is drawn at (0.25..1)
    int lightsPerObject = 2;  // point lights an object may take, 0..4
    bool shadows = true;      // blob shadows
    float fogDistance = 1;    // times the scene's fog start and end

    static RenderQuality forLevel(RenderQualityLevel level);
    // "low", "medium" or "high"; nullopt for anything else.
    static std::optional<RenderQualityLevel> parse(const std::string& name);
    // The quality frames are built and drawn at (medium until set).
    static const RenderQuality& active();
    static void setActive(const RenderQuality& quality);
    // Makes the level named by the setting "render.quality" active; an unknown
    // name is one error line and medium.
    static void applySetting();
};

}  // namespace engine
