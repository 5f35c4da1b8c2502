#pragma once
// A coarse picture of what big opaque boxes (buildings) hide, for culling
// objects wholly behind them before they reach the GL. The view is cut into
// cells; a cell a box's silhouette covers entirely keeps the farthest depth
// of that box (of the nearest such box). Whatever lies, over all the cells
// its screen rectangle touches, deeper than them is hidden. Conservative: an
// object is culled only when every pixel of it is behind a box.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class OcclusionGrid {
  public:
    // A perspective view of `width` × `height` pixels; clears the grid. Depth
    // is clip space's w, the distance in front of the eye (constant in an
    // orthographic view, which then hides nothing).
    void begin(const glm::mat4& viewProjection, int width, int height);
    // A closed opaque box: the unit cube (-0.5..0.5) under `model`, drawn this frame.
    void addBox(const glm::mat4& model);
    // Whether a sphere is wholly behind the boxes added so far.
    bool hidden(const glm::vec3& center, float radius) const;

    static constexpr int cols = 80, rows = 45;

  private:
    // A clip-space point's pixel in the view; false when it is not in front of the eye.
    bool project(const glm::vec4& clip, glm::vec2& pixel) const;

    glm::mat4 viewProjection_{1.f};
    float width_ = 1, height_ = 1;
    std::vector<float> depth_;  // per cell: the farthest depth of the box that covers it; infinity
    bool any_ = false;
};

}  // namespace engine
