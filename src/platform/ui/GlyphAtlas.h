#pragma once
// The glyphs of one font rasterised at the pixel sizes texts need, packed in
// rows into one RGBA texture (white, coverage in alpha) that the renderer
// uploads like any UI texture. The atlas grows by doubling up to maxSize;
// when even that is full it starts over empty (once a frame at most). Either way earlier texture
// coordinates go stale: generation() changes, and anything that cached them
// lays out again (the UI pass checks changeCount() and rebuilds the frame).
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/ui/UiTexture.h"

namespace engine {

class Font;

class GlyphAtlas {
  public:
    explicit GlyphAtlas(const Font& font, int initialSize = 256, int maxSize = 2048);

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas (0 × 0: blank glyph)
        int left = 0, top = 0;  // bitmap offset from the pen on the baseline, y down
    };
    // The glyph at `pixelsPerEm` (1..256), rasterised and packed on first use;
    // null when it cannot be packed in this generation.
    const Glyph* find(int glyph, int pixelsPerEm);

    // The atlas texture and its side in pixels.
    std::shared_ptr<const UiTexture> texture() const { return texture_; }
    int size() const { return texture_->width(); }
    // Changes whenever stored glyphs move in texture-coordinate terms (growth, reset).
    uint64_t generation() const { return generation_; }
    // Empties the atlas (a new generation).
    void clear();
    // How many times this atlas was emptied.
    uint64_t resetCount() const { return resets_; }
    // Growths and resets of every atlas since start-up.
    static uint64_t changeCount();

  private:
    bool pack(int width, int height, int& x, int& y);

    const Font& font_;
    std::shared_ptr<UiTexture> texture_;
    int maxSize_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t generation_ = 1;
    uint64_t resets_ = 0;
    uint64_t lastResetFrame_ = UINT64_MAX;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace engine
