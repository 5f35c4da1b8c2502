#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle:
// anchors (fractions of the parent's rectangle, from its bottom-left), pivot
// (fraction of its own rectangle) and size (canvas units, added to the span
// between the anchors: the plain size when anchorMin == anchorMax). Position,
// rotation and scale are the object's own Transform: its local position is
// the pivot's offset from the anchor point, so tweens and animations of the
// Transform move, turn and scale the rectangle (docs/ui.md). A UI object
// without a UiRect fills its parent.
#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiFrame.h"

namespace engine {

class UiRect : public Behaviour {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100.f, 100.f};

    static void describe(TypeBuilder<UiRect>& t);

    // Where the rectangle is now (computed from its canvas down; see UiLayout).
    UiFrame frame() const;
    // Its current width and height in canvas units.
    glm::vec2 rectSize() const { return frame().size(); }
    // The four corners on screen in pixels: bottom-left, top-left, top-right,
    // bottom-right. The UI's world space is the screen, so these are its world corners.
    std::array<glm::vec2, 4> screenCorners() const { return frame().screenCorners(); }
    // A screen point (pixels, bottom-left origin) in the rectangle's local space
    // (canvas units, origin at the pivot); nullopt when the rectangle is edge-on.
    std::optional<glm::vec2> screenToLocal(glm::vec2 screen) const {
        return frame().toLocalPoint(screen);
    }
    // A local point on screen.
    glm::vec2 localToScreen(glm::vec2 local) const { return frame().toScreenPoint(local); }
    // Whether a screen point falls inside the rectangle.
    bool containsScreenPoint(glm::vec2 screen) const { return frame().containsScreenPoint(screen); }
    // Sets both anchors to one point.
    void setAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
};

}  // namespace engine
