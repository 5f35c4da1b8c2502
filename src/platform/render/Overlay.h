#pragma once
// The 2D layer drawn over every camera's picture: textured, coloured quads in
// screen pixels (origin at the bottom-left), drawn in the order they were
// added, alpha-blended, without depth. The UI fills it each frame through
// RenderSystem (an overlay pass, or overlay() directly) and never touches GL;
// it is emptied after every drawn frame. docs/rendering.md shows the use.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace engine {

struct OverlayQuad {
    // Corners bottom-left, bottom-right, top-right, top-left in pixels, with
    // their texture coordinates ((0, 0) is the picture's bottom-left).
    std::array<glm::vec2, 4> corners{};
    std::array<glm::vec2, 4> uvs{};
    glm::vec4 color{1.f};
    std::shared_ptr<Texture> texture;  // null: plain colour
    std::optional<glm::ivec4> clip;    // x, y, width, height in pixels; nothing drawn outside
};

class Overlay {
  public:
    // An upright rectangle: x, y of its bottom-left corner, width, height in pixels;
    // `uvRect` is u0, v0, u1, v1 of the part of the texture shown.
    void addRect(const glm::vec4& rect, const Color& color,
                 std::shared_ptr<Texture> texture = nullptr,
                 const glm::vec4& uvRect = {0, 0, 1, 1});
    // Any four corners (rotated or skewed), bottom-left, bottom-right, top-right, top-left.
    void addQuad(const std::array<glm::vec2, 4>& corners, const Color& color,
                 std::shared_ptr<Texture> texture = nullptr,
                 const glm::vec4& uvRect = {0, 0, 1, 1});
    // A quad with a texture coordinate for each corner (fills, nine-slice pieces).
    void addQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                 const Color& color, std::shared_ptr<Texture> texture = nullptr);
    // Clips the quads added from now on to a pixel rectangle (x, y, width, height); nullopt ends
    // it.
    void setClip(std::optional<glm::ivec4> rect) { clip_ = rect; }

    const std::vector<OverlayQuad>& quads() const { return quads_; }
    bool empty() const { return quads_.empty(); }
    void clear();

  private:
    std::vector<OverlayQuad> quads_;
    std::optional<glm::ivec4> clip_;
};

}  // namespace engine
