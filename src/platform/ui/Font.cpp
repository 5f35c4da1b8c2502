/*
 * Reads a TrueType file into memory and answers questions about its glyphs, turning font units
 * into ems through one scale set in load(). Answers by code point, glyph and glyph pair are kept
 * in mutable tables, so even const calls write to the font, and threads sharing one need a lock.
 * Rasters are not kept here: the atlas that load() creates last asks for them and stores them. The
 * UI's default font sits in a process-wide slot beside all this.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/files/Settings.h"
#include "platform/ui/GlyphAtlas.h"
#include "stb_truetype.h"

namespace engine {

struct Font::Info {
    stbtt_fontinfo font;
};

Font::Font() : info_(std::make_unique<Info>()) {
    // -1 marks a code point not looked up yet; 0 cannot, being the real answer for a missing
    // glyph.
    for (int& g : asciiGlyphs_) g = -1;
}

// Defined here because the unique_ptr members can only delete Info and GlyphAtlas where both types
// are complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = font->data_.data();
    // stb_truetype is given no length, so a file shorter than the 12-byte header, an empty one
    // included, is turned away before any of it is parsed.
    int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    // stb_truetype keeps this data pointer instead of copying, so data_ must not change or move
    // for as long as the font lives.
    if (offset < 0 || !stbtt_InitFont(&font->info_->font, data, offset)) {
        if (error) *error = path + " is not a TrueType font";
        return nullptr;
    }
    // The scale for one pixel per em: with 2048 units to the em, an ascent of 1536 units becomes
    // 0.75.
    font->unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&font->info_->font, 1.f);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font->info_->font, &ascent, &descent, &gap);
    font->ascent_ = ascent * font->unitsToEm_;
    font->descent_ = descent * font->unitsToEm_;
    font->lineGap_ = gap * font->unitsToEm_;
    font->atlas_ = std::make_unique<GlyphAtlas>(*font);
    return font;
}

namespace {
struct DefaultFont {
    bool chosen = false;
    std::shared_ptr<Font> font;
};
DefaultFont& defaultSlot() {
    static DefaultFont slot;
    return slot;
}
}  // namespace

std::shared_ptr<Font> Font::defaultFont() {
    DefaultFont& slot = defaultSlot();
    // `chosen` is kept apart from the pointer so that a failed load is remembered too: later calls
    // return null without reading the file or logging again.
    if (slot.chosen) return slot.font;
    slot.chosen = true;
    std::string path = Settings::shared().get("ui.font", defaultPath);
    if (path.empty()) path = defaultPath;
    std::string error;
    slot.font = load(path, &error);
    if (!slot.font) Log::error("ui font not loaded: " + error);
    return slot.font;
}

void Font::reloadDefault() {
    // Drops only the slot's share; whoever still holds the old font keeps it alive.
    defaultSlot() = DefaultFont{};
}

int Font::glyphIndex(uint32_t codepoint) const {
    if (codepoint < 128) {
        int& g = asciiGlyphs_[codepoint];
        if (g < 0) g = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
        return g;
    }
    auto [it, inserted] = glyphs_.try_emplace(codepoint, 0);
    if (inserted) it->second = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    return it->second;
}

float Font::advance(int glyph) const {
    auto [it, inserted] = advances_.try_emplace(glyph, 0.f);
    if (inserted) {
        int advance, bearing;
        stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
        it->second = advance * unitsToEm_;
    }
    return it->second;
}

float Font::kerning(int left, int right) const {
    // The order of the pair matters, so left fills the high half and right the low: 3 and 5 give
    // 0x0000000300000005. The casts through uint32_t stop a negative index from spreading its sign
    // into the other half.
    uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto [it, inserted] = kerning_.try_emplace(key, 0.f);
    if (inserted) it->second = stbtt_GetGlyphKernAdvance(&info_->font, left, right) * unitsToEm_;
    return it->second;
}

Font::GlyphBitmap Font::rasterise(int glyph, float pixelsPerEm) const {
    GlyphBitmap out;
    if (stbtt_IsGlyphEmpty(&info_->font, glyph)) return out;
    float scale = pixelsPerEm * unitsToEm_;
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    // Rows count downwards from the baseline, so a glyph standing above it has a negative top.
    out.left = x0;
    out.top = y0;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    stbtt_MakeGlyphBitmap(&info_->font, out.coverage.data(), out.width, out.height, out.width,
                          scale, scale, glyph);
    return out;
}

}  // namespace engine
