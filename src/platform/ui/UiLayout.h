#pragma once
// Lays UI rectangles out from their canvas down (docs/ui.md): a canvas
// covers the screen in canvas units; each child's rectangle comes from its
// UiRect inside its parent's rectangle, and its local matrix from its
// Transform (position = offset of the pivot from the anchor point).
#include "platform/ui/UiFrame.h"

namespace engine {

class Object;
class Canvas;
class UiRect;

class UiLayout {
  public:
    // The frame of a canvas over the current Screen: origin at the screen's centre.
    static UiFrame canvasFrame(const Canvas& canvas);
    // The frame of `child` inside its parent's frame.
    static UiFrame childFrame(const UiFrame& parent, const Object& child);
    // The same with the child's UiRect already found (null: it has none).
    static UiFrame childFrame(const UiFrame& parent, const Object& child, const UiRect* rect);
    // The frame of any UI object, computed from its outermost canvas. An object
    // outside every canvas is laid out from its root as if that covered the screen
    // at one pixel per unit.
    static UiFrame frameOf(const Object& object);
    // The outermost enabled Canvas on the object or its ancestors, or null.
    static Canvas* rootCanvas(const Object& object);
};

}  // namespace engine
