/*
 * Turns a string into textured quads, one per visible glyph, and keeps them between calls.
 * appendGeometry compares what the quads depend on with the values of the last build and calls
 * rebuild only on a difference. rebuild takes lines and pen positions from TextLayout and glyph
 * pixels from the font's atlas. The quads stay in the rectangle's local space and are put on
 * screen at each call, so a new colour or a moved matrix needs no rebuild.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace engine {

BUSLINE_COMPONENT(Text)

Text::Text() {
    // 0.196 is 50 of 255: a dark grey in place of the colour Graphic sets up.
    color = Color{0.196f, 0.196f, 0.196f, 1.f};
}

void Text::describe(TypeBuilder<Text>& t) {
    auto base = t.as<Graphic>();
    Graphic::describe(base);
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment,
            {{"UpperLeft", TextAnchor::UpperLeft},
             {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight},
             {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter},
             {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft},
             {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight}});
    t.field("wrap", &Text::wrap);
    t.field("bestFit", &Text::bestFit);
    t.field("minSize", &Text::minSize);
    t.field("maxSize", &Text::maxSize);
    t.field("lineSpacing", &Text::lineSpacing);
}

int Text::shownSize(glm::vec2 box) const {
    if (!bestFit) return fontSize;
    auto font = Font::defaultFont();
    if (!font) return minSize;
    return TextLayout::bestFitSize(*font, text, box, minSize, maxSize, wrap, lineSpacing);
}

glm::vec2 Text::preferredSize() const {
    return measure(0);
}

glm::vec2 Text::measure(float wrapWidth) const {
    auto font = Font::defaultFont();
    if (!font) return glm::vec2(0.f);
    return TextLayout::measure(*font, text, static_cast<float>(fontSize), wrapWidth, lineSpacing);
}

void Text::rebuild(const Font& font, const UiFrame& frame) {
    quads_.clear();
    glm::vec2 box = frame.size();
    // The same choice as shownSize, but with the font passed in; a change to one has to be made in
    // the other.
    float size = static_cast<float>(
        bestFit ? TextLayout::bestFitSize(font, text, box, minSize, maxSize, wrap, lineSpacing)
                : fontSize);
    float onScreen = size * frame.canvasScale;
    // Text under half a pixel high leaves quads_ empty, and appendGeometry caches that empty
    // result like any other.
    if (size <= 0 || onScreen < 0.5f) return;
    LaidText laid = TextLayout::layout(font, text, size, wrap ? box.x : 0.f, lineSpacing);
    // Glyphs are rasterised at a whole number of pixels per em and scaled back by k. Size 14 at
    // canvasScale 1.5 gives 21 pixels and k = 14 / 21; size 200 at scale 2 would need 400, is held
    // at 256 and gets stretched.
    int pixelsPerEm = std::clamp(static_cast<int>(std::lround(onScreen)), 1, 256);
    float k = size / static_cast<float>(pixelsPerEm);  // canvas units per atlas pixel

    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // Local y points up, so top is the highest y of the text block and each further line lies
    // below it.
    float top = row == 0   ? frame.rectMax.y
                : row == 1 ? frame.center().y + laid.height * 0.5f
                           : frame.rectMin.y + laid.height;
    GlyphAtlas& atlas = font.atlas();
    // A reset of a full atlas drops glyphs packed earlier in this loop: lay out again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t resets = atlas.resetCount();
        quads_.clear();
        // Runs parallel to quads_: cells[i] belongs to quads_[i], so both are filled together and
        // both start empty on each attempt.
        std::vector<glm::ivec4> cells;  // atlas pixels of each quad: x, y, width, height
        for (const TextLine& line : laid.lines) {
            float start = column == 0   ? frame.rectMin.x
                          : column == 1 ? frame.center().x - line.width * 0.5f
                                        : frame.rectMax.x - line.width;
            float baseline =
                top - laid.ascent - static_cast<float>(&line - laid.lines.data()) * laid.lineHeight;
            for (size_t i = line.begin; i < line.end; ++i) {
                const LaidGlyph& g = laid.glyphs[i];
                if (g.space) continue;
                const GlyphAtlas::Glyph* entry = atlas.find(g.glyph, pixelsPerEm);
                if (!entry || entry->width == 0) continue;
                Quad q;
                // entry->top counts downwards from the baseline. With top -10, height 12 and k 0.5
                // the quad reaches from baseline - 1 to baseline + 5.
                q.lo = {start + g.x + entry->left * k, baseline - (entry->top + entry->height) * k};
                q.hi = {start + g.x + (entry->left + entry->width) * k, baseline - entry->top * k};
                quads_.push_back(q);
                cells.emplace_back(entry->x, entry->y, entry->width, entry->height);
            }
        }
        if (atlas.resetCount() != resets && attempt == 0) continue;
        // Growth keeps pixel positions: texture coordinates come from the final size.
        float atlasSize = static_cast<float>(atlas.size());
        for (size_t i = 0; i < quads_.size(); ++i) {
            glm::vec4 c(cells[i]);
            // v grows downwards while y grows upwards, so the lower corner takes the cell's bottom
            // edge. Cell (32, 64, 8, 12) in a 256 atlas gives uvLo (0.125, 0.297) and uvHi (0.156,
            // 0.25).
            quads_[i].uvLo = glm::vec2(c.x, c.y + c.w) / atlasSize;
            quads_[i].uvHi = glm::vec2(c.x + c.z, c.y) / atlasSize;
        }
        break;
    }
}

void Text::appendGeometry(UiDrawList& list, const UiFrame& frame,
                          const std::optional<UiClipRect>& clip) {
    glm::vec4 color = drawColor();
    if (text.empty() || color.a <= 0.f) return;
    std::shared_ptr<Font> font = Font::defaultFont();
    if (!font) return;
    Key key{fontSize,      minSize,       maxSize,     wrap,
            bestFit,       alignment,     lineSpacing, frame.canvasScale,
            frame.rectMin, frame.rectMax, font.get(),  font->atlas().generation()};
    if (!cached_ || !(key == cachedKey_) || text != cachedText_) {
        rebuild(*font, frame);
        // Rasterising may have grown the atlas: key the cache by the generation it ended in.
        key.atlasGeneration = font->atlas().generation();
        cachedKey_ = key;
        cachedText_ = text;
        cachedFont_ = font;
        cached_ = true;
    }
    // Leaving before batchFor keeps a label without visible glyphs from opening an empty batch.
    if (quads_.empty()) return;
    UiBatch& batch = list.batchFor(font->atlas().texture(), clip);
    for (const Quad& q : quads_) {
        UiDrawList::addQuad(batch, {frame.toScreenPoint(q.lo), q.uvLo, color},
                            {frame.toScreenPoint({q.lo.x, q.hi.y}), {q.uvLo.x, q.uvHi.y}, color},
                            {frame.toScreenPoint(q.hi), q.uvHi, color},
                            {frame.toScreenPoint({q.hi.x, q.lo.y}), {q.uvHi.x, q.uvLo.y}, color});
    }
}

}  // namespace engine
