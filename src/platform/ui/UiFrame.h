#pragma once
// Where a UI rectangle is this frame: the matrix from its local space
// (origin at its pivot, canvas units) to screen pixels, and its rectangle in
// that local space. Computed by UiLayout from the canvas down.
#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

struct UiFrame {
    glm::mat4 toScreen{1.f};
    glm::vec2 rectMin{0.f}, rectMax{0.f};
    // Screen pixels per canvas unit of the canvas the rectangle belongs to.
    float canvasScale = 1;

    // Size and centre of the rectangle in its local space.
    glm::vec2 size() const { return rectMax - rectMin; }
    glm::vec2 center() const { return (rectMin + rectMax) * 0.5f; }
    // A local point on screen (pixels, bottom-left origin).
    glm::vec2 toScreenPoint(glm::vec2 local) const;
    // The local point that shows at a screen point; nullopt when the rectangle is seen
    // edge-on or scaled to nothing.
    std::optional<glm::vec2> toLocalPoint(glm::vec2 screen) const;
    // The corners on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> screenCorners() const;
    // Whether a screen point falls inside the rectangle (edges included).
    bool containsScreenPoint(glm::vec2 screen) const;
};

}  // namespace engine
