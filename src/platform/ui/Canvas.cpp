/*
 * Works out how many screen pixels one canvas unit covers and keeps a shared list of the active
 * canvases. A canvas enters the list in onActivate and leaves it in onDeactivate or, at the
 * latest, in its destructor.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"

namespace engine {

BUSLINE_COMPONENT(Canvas)

namespace {
// The pointers do not own their canvases, which is why the destructor must remove its own entry.
std::vector<Canvas*>& active() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
void forget(Canvas* canvas) {
    std::erase(active(), canvas);
}
}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("scaleMode", &Canvas::scaleMode,
            {{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
             {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}});
    t.field("referenceSize", &Canvas::referenceSize);
    t.field("match", &Canvas::match);
    t.field("scaleFactor", &Canvas::scaleFactor);
    t.field("sortOrder", &Canvas::sortOrder);
}

Canvas::~Canvas() {
    forget(this);
}

void Canvas::onActivate() {
    // Removing first prevents a double entry and puts the canvas at the end, as the latest
    // switched on.
    forget(this);
    active().push_back(this);
}

void Canvas::onDeactivate() {
    forget(this);
}

const std::vector<Canvas*>& Canvas::activeCanvases() {
    return active();
}

// At match 0.5 a 2560 × 720 screen gives logarithms 1 and 0 against the default reference, hence
// 2^0.5, about 1.41.
float Canvas::scaleFor(int screenWidth, int screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    float refW = referenceSize.x > 0 ? referenceSize.x : 1280.f;
    float refH = referenceSize.y > 0 ? referenceSize.y : 720.f;
    float m = std::clamp(match, 0.f, 1.f);
    // Blending the logarithms keeps the scale symmetric: half as wide and twice as
    // tall gives 1 at match 0.5.
    float logW = std::log2(std::max(screenWidth, 1) / refW);
    // A size of 0 counts as 1 pixel, which keeps the logarithm finite.
    float logH = std::log2(std::max(screenHeight, 1) / refH);
    return std::exp2((1.f - m) * logW + m * logH);
}

float Canvas::currentScale() const {
    return scaleFor(Screen::width(), Screen::height());
}

}  // namespace engine
