#pragma once
// Draws the UI's draw list through the renderer's 2D overlay each frame,
// uploading the UI's textures (glyph atlas, sprites) when they change.
#include <map>
#include <memory>

#include "platform/core/System.h"

namespace engine {

class Texture;
class UiTexture;
class Overlay;
struct UiBatch;

class UiOverlayBridge : public System {
public:
    ~UiOverlayBridge() override;
    void frameStart() override;
    // Adds a batch's triangles to the overlay with `texture`: a quad the UI made
    // of two triangles (a b c, a c d) as one quad, a lone triangle as a quad
    // whose last corners meet; fully transparent ones are left out.
    static void append(const UiBatch& batch, const std::shared_ptr<Texture>& texture, Overlay& overlay);

private:
    void draw(Overlay& overlay);
    std::shared_ptr<Texture> texture(const UiTexture& source);

    struct Cached {
        uint64_t version = 0;
        std::shared_ptr<Texture> texture;
    };
    std::map<uint64_t, Cached> textures_;
    int pass_ = -1;
};

}  // namespace engine
