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

class UiOverlayBridge : public System {
public:
    ~UiOverlayBridge() override;
    void frameStart() override;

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
