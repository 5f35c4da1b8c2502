// Text measurement, wrapping, best fit and alignment with the UI font, and
// the UTF-8 reading underneath.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/files/Settings.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

using engine::Font;
using engine::TextLayout;

namespace {

// Loaded on the first call and kept for the rest of the process, so the returned reference stays
// valid across tests and does not depend on the ui.font setting.
const Font& font() {
    static std::shared_ptr<Font> f = Font::load(Font::defaultPath);
    return *f;
}

// The characters of each laid-out line (glyphs follow the text's characters, less line breaks).
std::vector<std::string> lineTexts(const std::string& text, const engine::LaidText& laid) {
    std::string chars;
    for (char c : text)
        if (c != '\n') chars += c;
    std::vector<std::string> out;
    for (const engine::TextLine& l : laid.lines)
        out.push_back(chars.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(TextMeasure, GrowsWithSizeAndWithTheGlyphs) {
    glm::vec2 small = TextLayout::measure(font(), "Busline 42", 10);
    glm::vec2 large = TextLayout::measure(font(), "Busline 42", 20);
    EXPECT_GT(small.x, 0);
    // Measuring scales in proportion to the font size; rounding advances to whole pixels at each
    // size would break this.
    EXPECT_NEAR(large.x, 2 * small.x, 1e-3f);
    EXPECT_NEAR(large.y, 2 * small.y, 1e-3f);
    // The default font is proportional, so four wide letters take more than twice the room of four
    // narrow ones.
    EXPECT_GT(TextLayout::measure(font(), "mmmm", 20).x,
              2 * TextLayout::measure(font(), "iiii", 20).x);
    // Spaces at the end of a line take no width; two lines are one line spacing taller.
    EXPECT_FLOAT_EQ(TextLayout::measure(font(), "ab   ", 20).x,
                    TextLayout::measure(font(), "ab", 20).x);
    engine::LaidText one = TextLayout::layout(font(), "ab", 20);
    engine::LaidText two = TextLayout::layout(font(), "ab\nab", 20);
    EXPECT_NEAR(two.height - one.height, one.lineHeight, 1e-3f);
    // The fourth argument is the wrap width, 0 meaning no limit, and the fifth multiplies the line
    // spacing.
    EXPECT_NEAR(TextLayout::layout(font(), "ab", 20, 0, 2).lineHeight, 2 * one.lineHeight, 1e-3f);
    EXPECT_EQ(TextLayout::measure(font(), "", 20), glm::vec2(0.f));
}

struct WrapCase {
    const char* name;
    std::string text;
    std::string
        fitsOnALine;  // the wrap width is this text's width plus a little; "" means no wrapping
    // Expected lines keep their trailing space, as in "one two ", because the space still belongs
    // to the line it ends even though it adds no width.
    std::vector<std::string> lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class TextWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrap, BreaksBeforeTheWordThatCrossesTheWidth) {
    const WrapCase& c = GetParam();
    // The width comes from the font itself, so the cases do not depend on exact glyph widths. The
    // extra 0.5 keeps rounding from pushing the reference text over the limit.
    float width =
        c.fitsOnALine.empty() ? 0.f : TextLayout::measure(font(), c.fitsOnALine, 24).x + 0.5f;
    engine::LaidText laid = TextLayout::layout(font(), c.text, 24, width);
    EXPECT_EQ(lineTexts(c.text, laid), c.lines);
    for (const engine::TextLine& line : laid.lines)
        if (width > 0) {
            // The measured width leaves out the trailing space that the line's text keeps;
            // otherwise a line such as "one two " could exceed the limit.
            EXPECT_LE(line.width, width);
        }
    // The first line is as tall as ascent less descent, the descent being negative, and each
    // further line adds one line height: three lines give the first plus two. The subtraction is
    // unsigned, so the layout must hold at least one line.
    EXPECT_NEAR(
        laid.height,
        (font().ascent() - font().descent()) * 24 + (laid.lines.size() - 1) * laid.lineHeight,
        1e-3f);
}

// In the last case the long word does not fill up the line after "go ". It moves to a new line
// first and is split only there, because it is too wide even for a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    testing::Values(
        WrapCase{"two_words_fit", "one two three", "one two", {"one two ", "three"}},
        WrapCase{"one_word_a_line", "one two three", "three", {"one ", "two ", "three"}},
        WrapCase{"no_wrapping", "one two three", "", {"one two three"}},
        WrapCase{"line_breaks_always_count", "Level\nComplete", "", {"Level", "Complete"}},
        WrapCase{"long_word_breaks_between_letters", "abcdefghij", "abcde", {"abcde", "fghij"}},
        WrapCase{
            "long_word_after_a_short_one", "go abcdefghij", "abcde", {"go ", "abcde", "fghij"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextBestFit, TakesTheLargestSizeThatFitsWithinItsLimits) {
    glm::vec2 box(300, 60);
    int size = TextLayout::bestFitSize(font(), "Level Complete", box, 10, 80, false);
    // Strictly between the limits, so the box and not a limit decided the size; only then must the
    // next size up overflow, as checked below.
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 80);
    glm::vec2 fits = TextLayout::measure(font(), "Level Complete", static_cast<float>(size));
    glm::vec2 tooBig = TextLayout::measure(font(), "Level Complete", static_cast<float>(size + 1));
    EXPECT_TRUE(fits.x <= box.x && fits.y <= box.y);
    EXPECT_TRUE(tooBig.x > box.x || tooBig.y > box.y);
    // The upper limit wins when the box has room to spare, and the lower limit is returned even
    // when the text at that size does not fit.
    EXPECT_EQ(TextLayout::bestFitSize(font(), "Level Complete", box, 10, 20, false), 20);
    EXPECT_EQ(TextLayout::bestFitSize(font(), "Level Complete", {5, 5}, 12, 40, false), 12);
    // Wrapped, the same text fits a narrow, tall box at a larger size than unwrapped.
    glm::vec2 tall(150, 200);
    // On one line the width of 150 is what limits the size. Broken at the space, the text can use
    // the height of 200 instead.
    EXPECT_GT(TextLayout::bestFitSize(font(), "Level Complete", tall, 10, 80, true),
              TextLayout::bestFitSize(font(), "Level Complete", tall, 10, 80, false));
}

struct AlignCase {
    const char* name;
    engine::TextAnchor alignment;
    // Indexes into the tables of measured and wanted edges in the test below, so they must match
    // the alignment given beside them.
    int column, row;  // 0 left / upper, 1 centre / middle, 2 right / lower
};
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class TextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PlacesTheGlyphsInTheRectangle) {
    const AlignCase& c = GetParam();
    uitest::UiWorld w;
    auto* canvas = uitest::makeCanvas();
    engine::UiRect* rect =
        uitest::makeRect(&canvas->object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    auto* text = rect->object().addComponent<engine::Text>();
    text->text = "Coins";
    text->fontSize = 40;
    text->alignment = c.alignment;
    engine::UiDrawList list;
    // Called directly with the rectangle's frame rather than through the canvas walk, so the list
    // holds this label's glyphs and nothing else.
    text->appendGeometry(list, rect->frame(), std::nullopt);
    ASSERT_FALSE(list.empty());
    engine::UiClipRect box = uitest::bounds(list);
    // The rectangle spans x 440..840 and y 260..460; glyph boxes sit a few pixels
    // inside the line box (side bearings, ascent above the capitals).
    float centreX = (box.min.x + box.max.x) / 2, centreY = (box.min.y + box.max.y) / 2;
    const float slack = 12;
    // Per column: left edge, centre, right edge; per row: top, middle, bottom.
    const float xs[] = {box.min.x, centreX, box.max.x}, wantX[] = {440, 640, 840};
    // y grows upwards, so the upper row compares the box's maximum y with 460 and the lower row
    // its minimum with 260.
    const float ys[] = {box.max.y, centreY, box.min.y}, wantY[] = {460, 360, 260};
    EXPECT_NEAR(xs[c.column], wantX[c.column], slack);
    EXPECT_NEAR(ys[c.row], wantY[c.row], slack);
    // Holds for every anchor: the glyphs may come close to an edge but not cross it by more than a
    // pixel.
    EXPECT_TRUE(box.min.x >= 440 - 1 && box.max.x <= 840 + 1 && box.min.y >= 260 - 1 &&
                box.max.y <= 460 + 1);
    // The label was given no font, so it must draw from the default font's atlas.
    EXPECT_EQ(list.batches()[0].texture, Font::defaultFont()->atlas().texture());
}

// Four anchors are enough to visit each column and each row at least once.
INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignment,
    testing::Values(AlignCase{"upper_left", engine::TextAnchor::UpperLeft, 0, 0},
                    AlignCase{"middle_center", engine::TextAnchor::MiddleCenter, 1, 1},
                    AlignCase{"lower_right", engine::TextAnchor::LowerRight, 2, 2},
                    AlignCase{"upper_center", engine::TextAnchor::UpperCenter, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextRaster, GlyphsFollowTheCanvasScaleAndTheAtlasHoldsTheirCoverage) {
    // Each call builds its own world at the given screen size and returns the glyph's size by
    // value, since the list belongs to that world.
    auto draw = [](int width, int height) {
        uitest::UiWorld w(width, height);
        auto* canvas = uitest::makeCanvas();
        engine::UiRect* rect =
            uitest::makeRect(&canvas->object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
        auto* text = rect->object().addComponent<engine::Text>();
        text->text = "H";
        text->fontSize = 50;
        const engine::UiDrawList& list = w.ui().buildDrawList();
        EXPECT_EQ(list.batches().size(), 1u);
        const engine::UiBatch& batch = list.batches()[0];
        // The middle of the H's left stem is inked in the atlas.
        glm::vec2 uvLo = batch.vertices[0].uv, uvHi = batch.vertices[2].uv;
        const auto& atlas = *batch.texture;
        // Vertices 0 and 2 are opposite corners of the glyph's quad. One texel in from the left
        // edge and halfway up lands in the stem, whichever way v runs.
        int x = static_cast<int>(uvLo.x * atlas.width()) + 1;
        int y = static_cast<int>((uvLo.y + uvHi.y) / 2 * atlas.height());
        // Texels are stored row by row with four bytes each; the offset of 3 picks alpha, where
        // the coverage is kept.
        EXPECT_GT(atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3], 128);
        engine::UiClipRect box = uitest::bounds(list);
        return box.max - box.min;
    };
    // Twice the screen in both directions doubles the canvas scale, so the same label covers twice
    // the pixels; 2 pixels are allowed for rounding to the raster.
    glm::vec2 normal = draw(1280, 720), doubled = draw(2560, 1440);
    EXPECT_NEAR(doubled.x, 2 * normal.x, 2.f);
    EXPECT_NEAR(doubled.y, 2 * normal.y, 2.f);
}

TEST(TextFont, SettingNamesAnotherFontAndAMissingOneIsOneErrorLine) {
    uitest::UiWorld w;
    engine::Settings::shared().set("ui.font",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // The default font is reloaded after each change of the setting, so that the new name is the
    // one in use.
    Font::reloadDefault();
    auto mono = Font::defaultFont();
    ASSERT_NE(mono, nullptr);
    // Equal widths for narrow and wide letters show that the monospaced font was really taken up,
    // as the usual one fails this by a factor of two.
    EXPECT_FLOAT_EQ(TextLayout::measure(*mono, "iiii", 20).x,
                    TextLayout::measure(*mono, "mmmm", 20).x);

    engine::Settings::shared().set("ui.font", "/nowhere/NoSuchFont.ttf");
    Font::reloadDefault();
    auto* canvas = uitest::makeCanvas();
    auto* text =
        uitest::makeRect(&canvas->object(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100})
            ->object()
            .addComponent<engine::Text>();
    text->text = "lost";
    // The list is built twice and the size asked for once, yet a single error is expected at the
    // end: a missing font is reported once, not on each use.
    w.ui().buildDrawList();
    EXPECT_TRUE(w.ui().buildDrawList().empty());
    EXPECT_EQ(text->preferredSize(), glm::vec2(0.f));
    EXPECT_EQ(w.world.errors().size(), 1u);
    // The settings and the default font are shared by the whole process, so the bad name must not
    // stay behind for tests that run later.
    engine::Settings::shared().set("ui.font", "");
    Font::reloadDefault();
    EXPECT_NE(Font::defaultFont(), nullptr);
}

TEST(Utf8, DecodesCodePointsAndReplacesBadBytes) {
    // One character each of one, two, three and four bytes. For the second, c3 a9 gives 3 × 64 +
    // 41 = 233, which is U+00E9.
    EXPECT_EQ(TextLayout::decodeUtf8("A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
              U"A\u00e9\u20ac\U0001F600");
    // The byte ff cannot occur in UTF-8. Only that byte is replaced, and reading resumes at the
    // next one.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xffz"), U"a\uFFFDz");
    // A three-byte sequence cut short yields one replacement for each byte present, not one for
    // the whole sequence.
    EXPECT_EQ(TextLayout::decodeUtf8("\xe2\x82"), U"\uFFFD\uFFFD");
    EXPECT_EQ(TextLayout::decodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");  // an overlong '/'
}

}  // namespace

namespace {

// Whether any texel of a texture-coordinate box has ink.
bool inked(const engine::UiTexture& t, glm::vec2 a, glm::vec2 b) {
    // The corners may come in either order, as v can run against the rows, so they are sorted
    // first. The box is half open, and an empty one counts as having no ink.
    int x0 = static_cast<int>(std::min(a.x, b.x) * t.width()), x1 = static_cast<int>(std::max(a.x, b.x) * t.width());
    int y0 = static_cast<int>(std::min(a.y, b.y) * t.height()), y1 = static_cast<int>(std::max(a.y, b.y) * t.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 0) return true;
    return false;
}

TEST(TextAtlas, GrowingTheAtlasMidFrameLeavesNoStaleGlyphs) {
    uitest::UiWorld w;
    auto* canvas = uitest::makeCanvas();
    // Each size needs its own glyph images, so five growing sizes fill the atlas while a single
    // list is being built.
    for (int size : {20, 50, 80, 110, 140}) {
        auto* text = uitest::makeRect(&canvas->object(), "Line", {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 200})
                         ->object()
                         .addComponent<engine::Text>();
        text->text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + std::to_string(size);
        text->fontSize = size;
        // Without this the larger sizes would wrap in the 1200-wide rectangle.
        text->wrap = false;
    }
    // Read before the build so that growth during it can be told apart from earlier changes.
    uint64_t changes = engine::GlyphAtlas::changeCount();
    const engine::UiDrawList& list = w.ui().buildDrawList();
    EXPECT_GT(engine::GlyphAtlas::changeCount(), changes);  // the atlas had to grow
    size_t quads = 0;
    // Each glyph is six vertices, with 0 and 2 as opposite corners. A quad written before the
    // atlas grew and left with its old coordinates would point at the wrong texels.
    for (const engine::UiBatch& b : list.batches())
        for (size_t i = 0; i + 5 < b.vertices.size(); i += 6, ++quads)
            EXPECT_TRUE(inked(*b.texture, b.vertices[i].uv, b.vertices[i + 2].uv)) << "glyph quad " << quads;
    // 26 letters at five sizes are 130, the digits of 20, 50 and 80 add 6, and those of 110 and
    // 140 add 6 more: 142 quads.
    EXPECT_EQ(quads, 26u * 5 + 2 * 3 + 3 * 2);  // letters and the digits of each size
}

TEST(TextAtlas, FullAtlasStartsOverOnceAFrameAndNeverLoops) {
    uitest::UiWorld w;
    // Far too small for 26 capitals at size 40, so the atlas must overflow within this one frame.
    engine::GlyphAtlas atlas(font(), 64, 64);
    int found = 0, missing = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        (atlas.find(font().glyphIndex(static_cast<uint32_t>(c)), 40) ? found : missing)++;
    EXPECT_GT(found, 0);
    EXPECT_GT(missing, 0);
    // After the single restart, glyphs that do not fit come back as null for the rest of the
    // frame. Restarting for each of them would keep throwing out glyphs already handed out.
    EXPECT_EQ(atlas.resetCount(), 1u);
    // A new frame allows another restart, so letters that may have been refused above can be
    // placed now.
    w.frame();
    EXPECT_NE(atlas.find(font().glyphIndex('Z'), 40), nullptr);
    EXPECT_NE(atlas.find(font().glyphIndex('Y'), 40), nullptr);
}

}  // namespace
