#pragma once
// What the UI pass hands the renderer each frame: an ordered list of batches
// drawn back to front over the 3D view. Each batch is one texture (or none:
// plain colour), triangles of vertices and an optional clip rectangle.
// Positions are screen pixels from the bottom-left corner; uv follows
// UiTexture (v = 0 is the texture's first, top, row); colours are RGBA 0..1
// and multiply the texture (premultiplication is not used: blend with
// source alpha). The renderer draws with an orthographic projection of the
// drawable size, no depth test, no face culling (triangles come in either
// winding) and, for a clip rectangle, a scissor box.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UiTexture.h"

namespace engine {

struct UiVertex {
    glm::vec2 position;  // screen pixels, bottom-left origin
    glm::vec2 uv;
    glm::vec4 color;  // RGBA 0..1
};

// An axis-aligned screen rectangle in pixels (bottom-left origin).
struct UiClipRect {
    glm::vec2 min{0.f}, max{0.f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // The overlap of two rectangles (empty when they do not meet).
    UiClipRect intersect(const UiClipRect& other) const;
};

struct UiBatch {
    std::shared_ptr<const UiTexture> texture;  // null: plain colour
    std::vector<UiVertex> vertices;            // three per triangle
    std::optional<UiClipRect> clip;
};

class UiDrawList {
  public:
    // The batches in drawing order, back to front.
    const std::vector<UiBatch>& batches() const { return batches_; }
    // Forgets every batch, keeping allocations for the next frame.
    void clear();
    bool empty() const { return batches_.empty(); }
    // The batch to append to: the last one when texture and clip match, else a new one.
    UiBatch& batchFor(const std::shared_ptr<const UiTexture>& texture,
                      const std::optional<UiClipRect>& clip);
    // Appends a triangle / a quad (two triangles a b c, a c d) to `batch`.
    static void addTriangle(UiBatch& batch, const UiVertex& a, const UiVertex& b,
                            const UiVertex& c);
    static void addQuad(UiBatch& batch, const UiVertex& a, const UiVertex& b, const UiVertex& c,
                        const UiVertex& d);
    // Number of triangles over all batches.
    size_t triangleCount() const;

  private:
    std::vector<UiBatch> batches_;
    std::vector<std::vector<UiVertex>> spare_;
};

}  // namespace engine
