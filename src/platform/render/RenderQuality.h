#pragma once
// The render quality: what a frame may cost, one level for the run. Low draws
// the 3D scene at half the window's resolution (the UI stays sharp), with no
// point lights and no blob shadows, the fog pulled in, nothing past 300 m
// and nothing smaller than a pixel across in its picture, so that it holds 60 frames a second in software on two threads; medium, the
// default, gives each object the two nearest point lights that reach it; high
// four; ultra also pushes the fog (and so the drawing distance) out by half.
// The main menu's quality picker sets the level (option k is level k); the
// setting "render.quality" (--quality) names the level to start at.
#include <limits>
#include <optional>
#include <string>

namespace engine {

enum class RenderQualityLevel { Low, Medium, High, Ultra };

struct RenderQuality {
    static constexpr int levels = 4;

    float renderScale = 1;    // of the window's pixels the 3D scene is drawn at (0.25..1)
    int lightsPerObject = 2;  // point lights an object may take, 0..4
    bool shadows = true;      // blob shadows
    float fogDistance = 1;    // times the scene's fog start and end
    float drawDistance = std::numeric_limits<float>::infinity();  // metres; nothing farther is drawn
    float smallestPixels = 0;  // objects whose bounds cover fewer pixels across are not drawn

    static RenderQuality forLevel(RenderQualityLevel level);
    // Level k for 0..3; values outside are clamped.
    static RenderQualityLevel fromIndex(int index);
    static int index(RenderQualityLevel level) { return static_cast<int>(level); }
    // "low", "medium", "high" or "ultra"; nullopt for anything else.
    static std::optional<RenderQualityLevel> parse(const std::string& name);

    // The level frames are built and drawn at (medium until set), and its costs.
    static RenderQualityLevel level();
    static const RenderQuality& active();
    static void setLevel(RenderQualityLevel level);
    // The level named by the setting "render.quality"; an unknown name is one
    // error line and medium.
    static RenderQualityLevel settingLevel();
};

}  // namespace engine
