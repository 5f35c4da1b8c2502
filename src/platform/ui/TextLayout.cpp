/*
 * Decodes UTF-8 to code points and places one glyph for each, in a single pass that breaks lines
 * as it goes. layout does the work; measure runs it and keeps only the size, and bestFitSize calls
 * measure repeatedly to search for a font size. No state is kept between calls, so each
 * measurement costs a full layout.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace engine {

std::u32string TextLayout::decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // The length check keeps text[i + k] in range below. A bad lead byte or a cut-off sequence
        // uses up one byte only, so a final E2 82 yields two U+FFFD.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. E2 82 AC: E2 gives 2, 82 makes it
        // 0x82, AC makes it 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Rejects code points written with more bytes than needed (C0 80 decodes to 0, below
        // 0x80), surrogates and values past the Unicode range.
        if (!ok || cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

LaidText TextLayout::layout(const Font& font, std::string_view text, float size, float wrapWidth,
                            float lineSpacing) {
    LaidText out;
    out.ascent = font.ascent() * size;
    out.lineHeight = (font.ascent() - font.descent() + font.lineGap()) * size * lineSpacing;
    // Empty text has no lines and zero width and height, but ascent and lineHeight are already
    // set.
    if (text.empty() || size <= 0) return out;

    const bool wrap = wrapWidth > 0;
    const float limit = wrapWidth + 1e-3f;
    std::vector<LaidGlyph>& glyphs = out.glyphs;
    size_t lineStart = 0;
    size_t wordStart = 0;  // first glyph of the word being read
    bool afterSpace = true;
    int previous = -1;
    float pen = 0;
    int line = 0;

    // Guards both kinds of wrap: a line holding nothing but blanks is not broken, so leading
    // spaces stay with the first word.
    auto hasInk = [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            if (!glyphs[i].space) return true;
        return false;
    };
    // Ends the current line before glyph `end`, which becomes the start of the next one. Blanks
    // are skipped for the width, so trailing spaces add nothing.
    auto closeLine = [&](size_t end) {
        float width = 0;
        for (size_t i = lineStart; i < end; ++i)
            if (!glyphs[i].space) width = std::max(width, glyphs[i].x + glyphs[i].advance);
        out.lines.push_back({lineStart, end, width});
        lineStart = end;
        ++line;
    };

    for (char32_t cp : decodeUtf8(text)) {
        if (cp == U'\n') {
            closeLine(glyphs.size());
            pen = 0;
            previous = -1;
            afterSpace = true;
            continue;
        }
        bool space = cp == U' ' || cp == U'\t';
        int g = font.glyphIndex(space ? U' ' : cp);
        float advance = font.advance(g) * size;
        float x = pen + (previous >= 0 ? font.kerning(previous, g) * size : 0.f);
        if (!space && afterSpace) wordStart = glyphs.size();
        // Blanks do not trigger a wrap: they may run past the limit and stay on the line they
        // follow.
        if (wrap && !space && x + advance > limit && hasInk(lineStart, glyphs.size())) {
            // With a limit of 50 and advances of 10, the e of "ab cdef" would end at 60. The line
            // closes after the space with width 20, c and d move from 30 and 40 to 0 and 10, and e
            // lands at 20.
            if (!afterSpace && hasInk(lineStart, wordStart)) {
                // Carry the word read so far over to a new line.
                float shift = glyphs[wordStart].x;
                closeLine(wordStart);
                for (size_t i = wordStart; i < glyphs.size(); ++i) {
                    glyphs[i].x -= shift;
                    // closeLine has already advanced `line`, so this is the new line's number.
                    glyphs[i].line = line;
                }
                x -= shift;
            } else {
                // A new word starts the next line; a word wider than a line breaks here.
                closeLine(glyphs.size());
                wordStart = glyphs.size();
                x = 0;
            }
        }
        glyphs.push_back({g, x, advance, line, space});
        pen = x + advance;
        previous = g;
        afterSpace = space;
    }
    // Runs even with no glyphs left, so text ending in '\n' gets an empty last line, and
    // lines.size() - 1 below cannot wrap around.
    closeLine(glyphs.size());

    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    // Spacing counts between baselines only. Ascent 0.8, descent -0.2, no gap, size 20 and three
    // lines give 20 + 2 * 20 = 60.
    out.height = (font.ascent() - font.descent()) * size +
                 static_cast<float>(out.lines.size() - 1) * out.lineHeight;
    return out;
}

glm::vec2 TextLayout::measure(const Font& font, std::string_view text, float size, float wrapWidth,
                              float lineSpacing) {
    LaidText laid = layout(font, text, size, wrapWidth, lineSpacing);
    return {laid.width, laid.height};
}

int TextLayout::bestFitSize(const Font& font, std::string_view text, glm::vec2 box, int minSize,
                            int maxSize, bool wrap, float lineSpacing) {
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    auto fits = [&](int s) {
        glm::vec2 m = measure(font, text, static_cast<float>(s), wrap ? box.x : 0.f, lineSpacing);
        return m.x <= box.x + 1e-3f && m.y <= box.y + 1e-3f;
    };
    int lo = minSize, hi = maxSize;
    if (!fits(lo)) return minSize;
    while (lo < hi) {
        // Binary search, which takes it that a size below a fitting one fits too. Rounding mid up
        // keeps it moving: for 10..11, mid is 11, whereas rounding down would retry 10 forever.
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace engine
