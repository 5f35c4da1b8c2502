#pragma once
// The root of a screen-space UI: its children are laid out over the whole
// screen, scaled from a reference resolution. With ScaleWithScreenSize (the
// default) the scale is width^(1 − match) × height^match of the screen over
// the reference (1280 × 720): the geometric mean of the two ratios at match
// 0.5, so a 1920 × 1080 screen shows the layout 1.5 times as large and a
// 1024 × 768 one 0.924 times; anchors then take up the difference in aspect.
// ConstantPixelSize uses `scaleFactor` as it is. The canvas object's own
// Transform is not used: the canvas is the screen. Canvases draw in order of
// `sortOrder` (higher on top), then in scene-tree order; a Canvas inside
// another canvas is laid out as a plain rectangle of the outer one.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

enum class CanvasScaleMode { ScaleWithScreenSize, ConstantPixelSize };

class Canvas : public Behaviour {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceSize{1280.f, 720.f};
    // 0: follow the width only, 1: the height only.
    float match = 0.5f;
    // Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1.f;
    int sortOrder = 0;

    Canvas() = default;
    ~Canvas() override;
    static void describe(TypeBuilder<Canvas>& t);

    void onActivate() override;
    void onDeactivate() override;

    // Screen pixels per canvas unit for a screen of width × height pixels
    // (bad reference sizes or a match outside 0..1 are clamped to sane values).
    float scaleFor(int screenWidth, int screenHeight) const;
    // The scale for the current Screen size.
    float currentScale() const;
    // Active, enabled canvases, in the order they were switched on.
    static const std::vector<Canvas*>& activeCanvases();
};

}  // namespace engine
