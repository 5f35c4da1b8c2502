#pragma once
// Lays text out in lines: UTF-8 in, glyph pen positions out, in canvas units
// for a given em size. Lines break at '\n' and, when a wrap width is given,
// before the word that would cross it (a word wider than the whole line breaks
// between letters). Spaces at the end of a line do not count towards its
// width. Measuring is laying out and reading width and height.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct LaidGlyph {
    int glyph = 0;
    float x = 0;  // pen position from the line's start
    float advance = 0;
    int line = 0;
    bool space = false;  // blank: counts for the pen, not for line widths
};

struct TextLine {
    size_t begin = 0, end = 0;  // range in LaidText::glyphs
    float width = 0;
};

struct LaidText {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;       // widest line
    float height = 0;      // top of the first line to the bottom of the last
    float ascent = 0;      // first baseline below the top
    float lineHeight = 0;  // baseline to baseline
};

class TextLayout {
  public:
    // Lays `text` out at em size `size`; wrapWidth ≤ 0 means no wrapping.
    // lineSpacing scales the distance between baselines. Bad UTF-8 bytes show as U+FFFD.
    static LaidText layout(const Font& font, std::string_view text, float size, float wrapWidth = 0,
                           float lineSpacing = 1);
    // Width and height of the laid-out text.
    static glm::vec2 measure(const Font& font, std::string_view text, float size,
                             float wrapWidth = 0, float lineSpacing = 1);
    // The largest whole size in minSize..maxSize at which the text fits `box`
    // (wrapped to its width when `wrap`); minSize when none does.
    static int bestFitSize(const Font& font, std::string_view text, glm::vec2 box, int minSize,
                           int maxSize, bool wrap, float lineSpacing = 1);
    // Code points of UTF-8 text; malformed sequences become U+FFFD.
    static std::u32string decodeUtf8(std::string_view text);
};

}  // namespace engine
