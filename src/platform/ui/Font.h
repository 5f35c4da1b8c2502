#pragma once
// A TrueType font read with stb_truetype: metrics for laying text out and
// glyph rasters for its glyph atlas. Metrics are fractions of the em, so
// a text of size s (canvas units) multiplies them by s. The UI's font is
// DejaVu Sans from fonts-dejavu-core unless the setting "ui.font" names
// another file.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas;

class Font {
  public:
    static constexpr const char* defaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Reads a .ttf file; null when it cannot be read or is not a font (the reason in `error`).
    static std::shared_ptr<Font> load(const std::string& path, std::string* error = nullptr);
    // The UI's font: the file named by the setting "ui.font", else defaultPath, read at
    // the first call. Null, with one error line, when the file is not a usable font.
    static std::shared_ptr<Font> defaultFont();
    // Forgets the UI's font so that the next defaultFont() reads the setting again.
    static void reloadDefault();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph for a Unicode code point; 0 (the font's "missing" box) when it has none.
    int glyphIndex(uint32_t codepoint) const;
    // Horizontal advance of a glyph and the kerning between two, in ems.
    float advance(int glyph) const;
    float kerning(int left, int right) const;
    // Height above the baseline, depth below it (negative) and the gap between lines, in ems.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }

    struct GlyphBitmap {
        int width = 0, height = 0;
        // Offset of the bitmap's top-left pixel from the pen on the baseline (y grows down).
        int left = 0, top = 0;
        std::vector<uint8_t> coverage;  // width × height, top row first
    };
    // The glyph drawn at `pixelsPerEm`; an empty bitmap for blank glyphs (a space).
    GlyphBitmap rasterise(int glyph, float pixelsPerEm) const;
    // This font's glyph atlas.
    GlyphAtlas& atlas() const { return *atlas_; }

  private:
    struct Info;
    Font();
    std::vector<uint8_t> data_;
    std::unique_ptr<Info> info_;
    std::unique_ptr<GlyphAtlas> atlas_;
    float unitsToEm_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable int asciiGlyphs_[128];
    mutable std::unordered_map<uint32_t, int> glyphs_;
    mutable std::unordered_map<int, float> advances_;
    mutable std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace engine
