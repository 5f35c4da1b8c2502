/*
 * Rasterises box silhouettes into a small depth grid and tests spheres against it. Each frame
 * begin comes first, since it sizes and resets the grid; then addBox for the occluders, then
 * hidden for the objects. Each doubtful case leans toward drawing: addBox rounds its cells inward
 * and stores the box's farthest depth, while hidden rounds outward and compares the sphere's
 * nearest depth.
 */
#include "platform/render/OcclusionGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
// A cell counts as covered only if its corners are this many pixels inside the
// silhouette: the rasteriser's snapping and a pixel's centre stay clear of the edge.
constexpr float marginPixels = 1;

// Positive when o, a, b turn left, zero when they lie on a line: (0,0), (1,0), (1,1) gives 1.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

void OcclusionGrid::begin(const glm::mat4& viewProjection, int width, int height) {
    viewProjection_ = viewProjection;
    // At least one pixel, because the cell sizes derived from these are divided by later.
    width_ = static_cast<float>(std::max(1, width));
    height_ = static_cast<float>(std::max(1, height));
    depth_.assign(static_cast<size_t>(cols) * rows, infinity);
    any_ = false;
}

bool OcclusionGrid::project(const glm::vec4& clip, glm::vec2& pixel) const {
    // Dividing by a w near zero or below would throw the point far off or mirror it, so callers
    // must give up on a false return.
    if (clip.w <= 1e-3f) return false;
    pixel = {(clip.x / clip.w * 0.5f + 0.5f) * width_, (clip.y / clip.w * 0.5f + 0.5f) * height_};
    return true;
}

void OcclusionGrid::addBox(const glm::mat4& model) {
    std::array<glm::vec2, 8> points;
    float farthest = 0;
    const glm::mat4 m = viewProjection_ * model;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side on x, y and z: i = 5 is +x, -y, +z. The matrix columns are
        // the box's edges in clip space.
        glm::vec4 clip = m[3] + m[0] * ((i & 1) ? 0.5f : -0.5f) + m[1] * ((i & 2) ? 0.5f : -0.5f) +
                         m[2] * ((i & 4) ? 0.5f : -0.5f);
        // A box reaching behind the eye hides nothing we can vouch for.
        if (!project(clip, points[i])) return;
        // The whole silhouette gets the depth of its farthest corner, so an object standing partly
        // inside the box's depth range is not called hidden.
        farthest = std::max(farthest, clip.w);
    }
    // The silhouette: the convex hull of the projected corners, counter-clockwise.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::array<glm::vec2, 16> hull;
    int k = 0;
    // Lower half of the hull, left to right over the sorted points. The <= 0 test also drops
    // duplicates and points along a straight edge.
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Upper half, right to left. It starts at 6 because point 7 already ends the lower half, and
    // `lower` stops the loop from popping points of that half.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    const int n = k - 1;  // the last point repeats the first
    if (n < 3) return;
    // Each edge as an inward unit normal and offset: inside by d pixels when dot(normal, p) - offset >= d.
    std::array<glm::vec3, 16> edges;
    glm::vec2 low = hull[0], high = hull[0];
    for (int i = 0; i < n; ++i) {
        glm::vec2 a = hull[i], b = hull[i + 1], d = b - a;
        float length = glm::length(d);
        // No direction can be taken from so short an edge. Nothing has been written to the grid
        // yet, so the box is simply left out.
        if (length < 1e-6f) return;
        // The hull runs counter-clockwise, so its inside is to the left of each edge: for (0,0) to
        // (10,0) the normal is (0,1), and the point (3,2) is 2 pixels inside.
        glm::vec2 normal(-d.y / length, d.x / length);
        edges[i] = {normal, glm::dot(normal, a)};
        low = glm::min(low, a);
        high = glm::max(high, a);
    }
    const float cellW = width_ / cols, cellH = height_ / rows;
    // Only cells wholly within the bounds are tried: with 10-pixel cells, 23 to 57 gives x0 = 3
    // and x1 = 5, the cells spanning 30 to 50.
    int x0 = std::max(0, static_cast<int>(std::ceil(low.x / cellW))),
        x1 = std::min(cols, static_cast<int>(std::floor(high.x / cellW))),
        y0 = std::max(0, static_cast<int>(std::ceil(low.y / cellH))),
        y1 = std::min(rows, static_cast<int>(std::floor(high.y / cellH)));
    auto inside = [&](float x, float y) {
        for (int i = 0; i < n; ++i)
            if (edges[i].x * x + edges[i].y * y - edges[i].z < marginPixels) return false;
        return true;
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float& cell = depth_[static_cast<size_t>(y) * cols + x];
            if (cell <= farthest) continue;
            float left = x * cellW, right = (x + 1) * cellW, bottom = y * cellH, top = (y + 1) * cellH;
            // The hull is convex, so four corners inside it put the whole cell inside.
            if (inside(left, bottom) && inside(right, bottom) && inside(left, top) && inside(right, top)) {
                cell = farthest;
                any_ = true;
            }
        }
}

bool OcclusionGrid::hidden(const glm::vec3& center, float radius) const {
    if (!any_) return false;
    // The sphere's screen rectangle: that of the cube around it.
    glm::vec2 low(infinity), high(-infinity);
    const glm::vec4 c = viewProjection_ * glm::vec4(center, 1);
    // Moving by the radius along a world axis adds that matrix column times the radius, so the
    // cube's corners need just one full transform.
    const glm::vec4 dx = viewProjection_[0] * radius, dy = viewProjection_[1] * radius,
                    dz = viewProjection_[2] * radius;
    for (int i = 0; i < 8; ++i) {
        glm::vec4 clip = c + ((i & 1) ? dx : -dx) + ((i & 2) ? dy : -dy) + ((i & 4) ? dz : -dz);
        glm::vec2 pixel;
        if (!project(clip, pixel)) return false;
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    const float nearest = c.w - radius;
    if (nearest <= 0) return false;
    const float cellW = width_ / cols, cellH = height_ / rows;
    // Rounded outward to take in each cell touched: with 10-pixel cells, 23 to 57 gives 2 up to
    // but not including 6.
    int x0 = std::max(0, static_cast<int>(std::floor(low.x / cellW))),
        x1 = std::min(cols, static_cast<int>(std::floor(high.x / cellW)) + 1),
        y0 = std::max(0, static_cast<int>(std::floor(low.y / cellH))),
        y1 = std::min(rows, static_cast<int>(std::floor(high.y / cellH)) + 1);
    if (x0 >= x1 || y0 >= y1) return false;  // off the view: the frustum's business
    // One cell still at infinity, or not nearer than the sphere's front, is enough to keep the
    // object.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!(depth_[static_cast<size_t>(y) * cols + x] < nearest)) return false;
    return true;
}

}  // namespace engine
