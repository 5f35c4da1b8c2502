#pragma once
// A sprite: a rectangle of a UI texture with a pivot and a pixels-per-unit
// density. Images show sprites; game code makes them from textures at run
// time (Sprite::wholeTexture: the whole picture, pivot at the centre, 128
// pixels per unit) and scene files name them by picture file (docs/ui.md).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/FieldIo.h"
#include "platform/ui/UiTexture.h"

namespace engine {

class Sprite {
  public:
    // A sprite of `rect` (pixels: x, y from the texture's top-left, width, height;
    // clamped to the texture), pivot in 0..1 of the rect from its bottom-left, and
    // pixels per unit (values ≤ 0 become 100). A null texture gives a null sprite.
    static std::shared_ptr<const Sprite> create(std::shared_ptr<const UiTexture> texture,
                                                glm::vec4 rect, glm::vec2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100);
    // The whole texture, pivot at the centre, 128 pixels per unit unless told otherwise.
    static std::shared_ptr<const Sprite> wholeTexture(std::shared_ptr<const UiTexture> texture,
                                                      glm::vec2 pivot = {0.5f, 0.5f},
                                                      float pixelsPerUnit = 128);

    // The texture, never null.
    const std::shared_ptr<const UiTexture>& texture() const { return texture_; }
    // x, y (from the texture's top-left), width, height in pixels.
    glm::vec4 rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates of the rect's bottom-left and top-right corners.
    glm::vec2 uvBottomLeft() const;
    glm::vec2 uvTopRight() const;
    // Width / height of the rect (1 for an empty rect).
    float aspect() const;
    // The picture file it came from, when it came from one.
    const std::string& source() const { return source_; }

    // As create(), with the picture file it came from; `texture` must not be null.
    Sprite(std::shared_ptr<const UiTexture> texture, glm::vec4 rect, glm::vec2 pivot,
           float pixelsPerUnit, std::string source = {});

  private:
    std::shared_ptr<const UiTexture> texture_;
    glm::vec4 rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    std::string source_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Sprite fields in scene files: a picture file relative to the data folder
// ("textures/flame1.png": the whole picture, pivot at the centre, 100 pixels
// per unit), an object { "texture", "rect", "pivot", "pixelsPerUnit" } or null.
template <>
struct FieldTraits<SpriteRef> {
    static std::string kind() { return "sprite"; }
    static std::string read(const nlohmann::json& j, SpriteRef& out, const ObjectResolver* r);
    static void copy(const SpriteRef& src, SpriteRef& dst, const CloneMap&) { dst = src; }
};

}  // namespace engine
