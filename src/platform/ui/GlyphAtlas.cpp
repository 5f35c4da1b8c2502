/*
 * Rasterises glyphs on demand and packs them into rows, called shelves, of one square texture.
 * find() looks in the map first, then rasterises, asks pack() for room and copies the pixels in;
 * when there is no room it grows the texture, then empties it, then gives up for this frame.
 * Growth and clearing both raise the atlas's generation and the count shared by all atlases, which
 * tells holders of texture coordinates to fetch them again.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Time.h"
#include "platform/ui/Font.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_changes{0};
constexpr int kPadding = 1;  // empty pixels between glyphs, so filtering never bleeds
}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int initialSize, int maxSize)
    : font_(font),
      texture_(std::make_shared<UiTexture>(initialSize, initialSize)),
      maxSize_(maxSize) {}

uint64_t GlyphAtlas::changeCount() {
    return g_changes;
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    std::fill(texture_->mutablePixels().begin(), texture_->mutablePixels().end(), 0);
    texture_->markChanged();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    ++resets_;
    ++g_changes;
}

// Places a box on the current shelf or opens a new one below it. In an empty atlas a 20 × 30 glyph
// lands at (1, 1) and leaves shelfX_ 21 and shelfHeight_ 31, so the next shelf's glyphs start at y
// 32. A false return may already have closed the shelf; packing goes on from there after growth.
bool GlyphAtlas::pack(int width, int height, int& x, int& y) {
    int size = texture_->width();
    if (shelfX_ + width + kPadding > size) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > size || width + kPadding > size) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::find(int glyph, int pixelsPerEm) {
    // Clamped before the key is built, so all sizes above 256 share one entry.
    pixelsPerEm = std::clamp(pixelsPerEm, 1, 256);
    uint64_t key = (static_cast<uint64_t>(pixelsPerEm) << 32) | static_cast<uint32_t>(glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    Font::GlyphBitmap bitmap = font_.rasterise(glyph, static_cast<float>(pixelsPerEm));
    Glyph g;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (g.width > 0) {
        int x = 0, y = 0;
        while (!pack(g.width, g.height, x, y)) {
            if (texture_->width() < maxSize_) {
                // Stored glyphs keep their pixels; their texture coordinates shrink.
                int grown = std::min(texture_->width() * 2, maxSize_);
                texture_->resize(grown, grown);
                ++generation_;
                ++g_changes;
            } else if (lastResetFrame_ != Time::frameCount()) {
                // Full: start over, at most once a frame so that a frame needing more
                // than the atlas holds cannot loop.
                clear();
                lastResetFrame_ = Time::frameCount();
            } else {
                // Nothing is stored for this glyph, so a later frame tries it again.
                return nullptr;
            }
        }
        g.x = x;
        g.y = y;
        std::vector<uint8_t>& pixels = texture_->mutablePixels();
        int size = texture_->width();
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                uint8_t* p = &pixels[(static_cast<size_t>(y + row) * size + x + col) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = bitmap.coverage[static_cast<size_t>(row) * g.width + col];
            }
        texture_->markChanged();
    }
    // Blank glyphs are stored too, with no size. Map entries stay put when others are added, so
    // the pointer holds until clear().
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
