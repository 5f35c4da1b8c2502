/*
 * Collects quads in call order for a later drawing pass. addRect and the uvRect form of addQuad
 * only work out corners and texture coordinates; both end in the per-corner addQuad, the one place
 * that stores a quad.
 */
#include "platform/render/Overlay.h"

namespace engine {

void Overlay::addRect(const glm::vec4& rect, const Color& color, std::shared_ptr<Texture> texture,
                      const glm::vec4& uvRect) {
    addQuad({glm::vec2(rect.x, rect.y), glm::vec2(rect.x + rect.z, rect.y),
             glm::vec2(rect.x + rect.z, rect.y + rect.w), glm::vec2(rect.x, rect.y + rect.w)},
            color, std::move(texture), uvRect);
}

void Overlay::addQuad(const std::array<glm::vec2, 4>& corners, const Color& color,
                      std::shared_ptr<Texture> texture, const glm::vec4& uvRect) {
    addQuad(corners,
            {glm::vec2(uvRect.x, uvRect.y), glm::vec2(uvRect.z, uvRect.y),
             glm::vec2(uvRect.z, uvRect.w), glm::vec2(uvRect.x, uvRect.w)},
            color, std::move(texture));
}

void Overlay::addQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                      const Color& color, std::shared_ptr<Texture> texture) {
    // The clip is copied into the quad, so a later setClip leaves it alone.
    quads_.push_back(OverlayQuad{corners, uvs, glm::vec4(color.r, color.g, color.b, color.a),
                                 std::move(texture), clip_});
}

// Dropping the clip too keeps it from cropping the next frame's quads.
void Overlay::clear() {
    quads_.clear();
    clip_.reset();
}

}  // namespace engine
