#include "platform/ui/UiFrame.h"

#include <cmath>

namespace engine {

glm::vec2 UiFrame::toScreenPoint(glm::vec2 local) const {
    glm::vec4 p = toScreen * glm::vec4(local, 0.f, 1.f);
    return {p.x, p.y};
}

std::optional<glm::vec2> UiFrame::toLocalPoint(glm::vec2 screen) const {
    // The rectangle lies in its local z = 0 plane, seen straight along the screen's depth
    // axis: solve screen = a·u + b·v + t for (u, v).
    glm::vec2 a(toScreen[0]), b(toScreen[1]), t(toScreen[3]);
    float det = a.x * b.y - b.x * a.y;
    // Relative to the axes' lengths in 3D: within about a thousandth of a degree of edge-on counts
    // as edge-on.
    float scale = glm::length(glm::vec3(toScreen[0])) * glm::length(glm::vec3(toScreen[1]));
    if (std::fabs(det) <= 1e-5f * scale || det == 0.f) return std::nullopt;
    glm::vec2 d = screen - t;
    return glm::vec2((d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det);
}

std::array<glm::vec2, 4> UiFrame::screenCorners() const {
    return {toScreenPoint(rectMin), toScreenPoint({rectMin.x, rectMax.y}), toScreenPoint(rectMax),
            toScreenPoint({rectMax.x, rectMin.y})};
}

bool UiFrame::containsScreenPoint(glm::vec2 screen) const {
    auto local = toLocalPoint(screen);
    if (!local) return false;
    const float eps = 1e-4f;
    return local->x >= rectMin.x - eps && local->x <= rectMax.x + eps &&
           local->y >= rectMin.y - eps && local->y <= rectMax.y + eps;
}

}  // namespace engine
