/*
 * Computes where UI rectangles lie by chaining matrices from the canvas down. frameOf finds the
 * outermost canvas, collects the objects below it, and applies childFrame to each in turn,
 * starting from a frame that covers the screen.
 */
#include "platform/ui/UiLayout.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace engine {
namespace {
// Puts the origin at the screen's centre. A 1920 × 1080 screen at scale 2 gives a rectangle from
// (-480, -270) to (480, 270); scale must not be zero.
UiFrame screenFrame(float scale) {
    UiFrame f;
    glm::vec2 half(Screen::width() * 0.5f, Screen::height() * 0.5f);
    f.toScreen = glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(half, 0.f)),
                            glm::vec3(scale, scale, scale));
    f.rectMin = -half / scale;
    f.rectMax = half / scale;
    f.canvasScale = scale;
    return f;
}
}  // namespace

UiFrame UiLayout::canvasFrame(const Canvas& canvas) {
    return screenFrame(canvas.currentScale());
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const Object& child) {
    return childFrame(parent, child, child.component<UiRect>());
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const Object& child, const UiRect* r) {
    // Without a UiRect the child fills its parent, pivoted at the centre.
    glm::vec2 anchorMin(0.f), anchorMax(1.f), pivot(0.5f), sizeDelta(0.f);
    if (r) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        sizeDelta = r->size;
    }
    glm::vec2 parentSize = parent.size();
    glm::vec2 lo = parent.rectMin + anchorMin * parentSize;
    glm::vec2 hi = parent.rectMin + anchorMax * parentSize;
    // size adds to the span between the anchors: with equal anchors it is the whole size, while
    // anchors 0 and 1 in a parent 200 wide with size -20 give 180.
    glm::vec2 size = hi - lo + sizeDelta;
    glm::vec2 anchorPoint = lo + (hi - lo) * pivot;

    const Transform& t = child.transform();
    glm::vec3 p = t.localPosition();
    glm::mat4 local =
        glm::translate(glm::mat4(1.f), glm::vec3(anchorPoint.x + p.x, anchorPoint.y + p.y, p.z)) *
        glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.f), t.localScale());
    UiFrame f;
    f.toScreen = parent.toScreen * local;
    // The local origin is the pivot: width 50 with pivot 0.5 spans -25..25, with pivot 0 it spans
    // 0..50.
    f.rectMin = -pivot * size;
    f.rectMax = (1.f - pivot) * size;
    f.canvasScale = parent.canvasScale;
    return f;
}

Canvas* UiLayout::rootCanvas(const Object& object) {
    Canvas* found = nullptr;
    for (const Object* o = &object; o; o = o->parent())
        if (Canvas* c = o->component<Canvas>(); c && c->enabled()) found = c;
    return found;
}

UiFrame UiLayout::frameOf(const Object& object) {
    Canvas* canvas = rootCanvas(object);
    const Object* top = canvas ? &canvas->object() : &object;
    if (!canvas)
        while (top->parent()) top = top->parent();
    std::vector<const Object*> chain;
    // Collected from the object upwards, then applied in reverse because each frame needs its
    // parent's. top is left out: the starting frame stands for it.
    for (const Object* o = &object; o != top; o = o->parent()) chain.push_back(o);
    UiFrame f = canvas ? canvasFrame(*canvas) : screenFrame(1.f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = childFrame(f, **it);
    return f;
}

}  // namespace engine
