// Geometry of image fills: which part of the rectangle the triangles cover
// for horizontal, vertical and radial fills, and the texture coordinates
// that go with them.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"

using engine::FillOrigin;
using engine::Image;
using engine::ImageFill;

namespace {

// A 200 × 100 rectangle whose bottom-left corner is at (100, 50) on screen.
engine::UiFrame testFrame() {
    // Built by hand rather than taken from a canvas, so the expected geometry depends on no
    // anchors or canvas scale.
    engine::UiFrame f;
    f.toScreen = glm::translate(glm::mat4(1.f), glm::vec3(100, 50, 0));
    f.rectMin = {0, 0};
    f.rectMax = {200, 100};
    return f;
}
// Turns a fraction of the rectangle into a screen point, with (0, 0) at the bottom-left: (0.25,
// 0.75) becomes (150, 125). Its offset and size repeat those of testFrame and have to change
// together with them.
glm::vec2 at(glm::vec2 fraction) {
    return glm::vec2(100, 50) + fraction * glm::vec2(200, 100);
}

// One fill setting with its expected area and sample points. Area alone would accept the right
// amount in the wrong place, and points alone would miss a slightly wrong edge, so each case gives
// both.
struct FillCase {
    const char* name;
    ImageFill fill;
    FillOrigin origin;
    bool clockwise;
    float amount;
    // Kept apart from the amount because the two can differ: 1.7 is clamped and covers 1, and an
    // image without a fill covers 1 even at 0.1.
    float areaFraction;
    // Either list may be empty, as for a full or an empty fill, and then its loop checks nothing.
    // Points should keep clear of the fill's edge, where a hit would hang on rounding.
    std::vector<glm::vec2> inside, outside;  // fractions of the rectangle
};
// Must share a namespace with FillCase for GoogleTest to pick it up when it prints a parameter.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFillGeometry : public testing::TestWithParam<FillCase> {};

TEST_P(ImageFillGeometry, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    // Declared before the image so that the world exists when the object is created and is
    // destroyed only at the end of the test.
    uitest::UiWorld w;
    auto* image = engine::Object::create("Bar")->addComponent<Image>();
    image->fill = c.fill;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    // The amount goes through a setter, unlike the plain fields above, because it is clamped to
    // 0..1. The cases with 1.7 and -0.5 depend on that.
    image->setFillAmount(c.amount);
    engine::UiDrawList list;
    image->appendGeometry(list, testFrame(), std::nullopt);
    // The rectangle has 20000 square pixels, so a quarter fill must cover 5000, with half a square
    // pixel allowed for rounding.
    EXPECT_NEAR(uitest::coveredArea(list), c.areaFraction * 200 * 100, 0.5f);
    // A failure prints the point as a fraction of the rectangle, so it can be matched directly
    // with the case table.
    for (glm::vec2 p : c.inside)
        EXPECT_TRUE(uitest::covers(list, at(p))) << p.x << "," << p.y << " should be filled";
    for (glm::vec2 p : c.outside)
        EXPECT_FALSE(uitest::covers(list, at(p))) << p.x << "," << p.y << " should be empty";
}

// The centres of the four quadrants. Fills that end on a half or quarter line take in or leave out
// each of them whole, with no point on a boundary.
const glm::vec2 TL{0.25f, 0.75f}, TR{0.75f, 0.75f}, BL{0.25f, 0.25f}, BR{0.75f, 0.25f};

// Radial fills sweep from the middle of the origin's side, so half from the right going clockwise
// passes the bottom and ends at the left, filling BL and BR. Angles are measured as if the
// rectangle were a square: an eighth from the top ends exactly at the top-right corner and covers
// 0.5 × 100 × 50 = 2500 pixels, or 0.125 of the area. A true 45 degree ray would meet the top edge
// halfway and cover only 1250.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFillGeometry,
                         testing::Values(FillCase{"radial_quarter_from_top_clockwise",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Top,
                                                  true,
                                                  0.25f,
                                                  0.25f,
                                                  {TR, {0.95f, 0.55f}, {0.55f, 0.95f}},
                                                  {TL, BL, BR}},
                                         FillCase{"radial_quarter_from_top_counter_clockwise",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Top,
                                                  false,
                                                  0.25f,
                                                  0.25f,
                                                  {TL},
                                                  {TR, BL, BR}},
                                         FillCase{"radial_quarter_from_bottom_clockwise",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Bottom,
                                                  true,
                                                  0.25f,
                                                  0.25f,
                                                  {BL},
                                                  {TL, TR, BR}},
                                         FillCase{"radial_half_from_right_clockwise",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Right,
                                                  true,
                                                  0.5f,
                                                  0.5f,
                                                  {BL, BR},
                                                  {TL, TR}},
                                         FillCase{
                                             "radial_three_quarters_from_left_counter_clockwise",
                                             ImageFill::Radial360,
                                             FillOrigin::Left,
                                             false,
                                             0.75f,
                                             0.75f,
                                             {BL, BR, TR},
                                             {TL}},
                                         FillCase{"radial_eighth_reaches_the_corner",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Top,
                                                  true,
                                                  0.125f,
                                                  0.125f,
                                                  {{0.6f, 0.95f}},
                                                  {{0.95f, 0.6f}, {0.4f, 0.95f}}},
                                         FillCase{"radial_full",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Top,
                                                  true,
                                                  1.f,
                                                  1.f,
                                                  {TL, TR, BL, BR},
                                                  {}},
                                         FillCase{"radial_empty",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Top,
                                                  true,
                                                  0.f,
                                                  0.f,
                                                  {},
                                                  {TL, TR, BL, BR}},
                                         FillCase{"horizontal_from_left",
                                                  ImageFill::Horizontal,
                                                  FillOrigin::Left,
                                                  true,
                                                  0.3f,
                                                  0.3f,
                                                  {{0.1f, 0.5f}, {0.29f, 0.9f}},
                                                  {{0.35f, 0.5f}, {0.9f, 0.5f}}},
                                         FillCase{"horizontal_from_right",
                                                  ImageFill::Horizontal,
                                                  FillOrigin::Right,
                                                  true,
                                                  0.3f,
                                                  0.3f,
                                                  {{0.9f, 0.5f}},
                                                  {{0.1f, 0.5f}, {0.65f, 0.5f}}},
                                         FillCase{"vertical_from_bottom",
                                                  ImageFill::Vertical,
                                                  FillOrigin::Bottom,
                                                  true,
                                                  0.6f,
                                                  0.6f,
                                                  {{0.5f, 0.1f}, {0.5f, 0.55f}},
                                                  {{0.5f, 0.65f}}},
                                         FillCase{"vertical_from_top",
                                                  ImageFill::Vertical,
                                                  FillOrigin::Top,
                                                  true,
                                                  0.2f,
                                                  0.2f,
                                                  {{0.5f, 0.9f}},
                                                  {{0.5f, 0.7f}}},
                                         FillCase{"amount_past_one_shows_full",
                                                  ImageFill::Horizontal,
                                                  FillOrigin::Left,
                                                  true,
                                                  1.7f,
                                                  1.f,
                                                  {{0.99f, 0.5f}},
                                                  {}},
                                         FillCase{"negative_amount_shows_nothing",
                                                  ImageFill::Radial360,
                                                  FillOrigin::Top,
                                                  true,
                                                  -0.5f,
                                                  0.f,
                                                  {},
                                                  {TR}},
                                         FillCase{"no_fill_ignores_the_amount",
                                                  ImageFill::None,
                                                  FillOrigin::Bottom,
                                                  true,
                                                  0.1f,
                                                  1.f,
                                                  {TL, TR, BL, BR},
                                                  {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Exact comparison is right here, because clamping yields the limit itself and not a value close
// to it. Code that tests a gauge for empty or full can then compare with 0 and 1 directly.
TEST(ImageFill, AmountIsClampedWhereverItComesFrom) {
    uitest::UiWorld w;
    auto* image = engine::Object::create("Gauge")->addComponent<Image>();
    image->setFillAmount(0.05f);
    // 0.05 - 0.2 is about -0.15, which must be stored as 0 and not only drawn as empty.
    image->setFillAmount(image->fillAmount() - 0.2f);  // a drained gauge reads exactly 0
    EXPECT_EQ(image->fillAmount(), 0.f);
    image->setFillAmount(image->fillAmount() + 35.f);
    EXPECT_EQ(image->fillAmount(), 1.f);
}

// A partial fill has to cut the texture coordinates along with the shape. If only the shape
// shrank, the whole picture would be pressed into the filled half.
TEST(ImageFill, FillRevealsTheSpriteInsteadOfSquashingIt) {
    uitest::UiWorld w;
    auto texture = std::make_shared<engine::UiTexture>(64, 32);
    auto* image = engine::Object::create("Bar")->addComponent<Image>();
    image->setSprite(engine::Sprite::wholeTexture(texture));
    image->fill = ImageFill::Horizontal;
    image->setFillAmount(0.5f);
    engine::UiDrawList list;
    image->appendGeometry(list, testFrame(), std::nullopt);
    // Fatal, because the checks below index the first batch. One image with one texture should
    // need no more than a single batch.
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, texture);
    for (const engine::UiVertex& v : list.batches()[0].vertices) {
        // Derived from the full width of 200, not the filled width: the cut edge at x = 200 must
        // have u = 0.5, where a squashed picture would have 1.
        float expectedU = (v.position.x - 100) / 200;  // the same part of the picture as unfilled
        EXPECT_NEAR(v.uv.x, expectedU, 1e-5f);
        // Screen y grows upwards while v grows downwards, hence the flip: y = 50 at the bottom
        // gives v = 1 and y = 150 at the top gives v = 0.
        EXPECT_NEAR(v.uv.y, 1.f - (v.position.y - 50) / 100,
                    1e-5f);  // v = 0 is the picture's top row
    }
    // The loop above would also accept an unfilled rectangle, whose vertices obey the same
    // formula. This check proves the cut: 100 + 0.5 × 200 = 200.
    EXPECT_NEAR(uitest::bounds(list).max.x, 200, 1e-3f);
}

// The square sprite is limited by the height of 100, so it is drawn 100 × 100 and the spare width
// of 100 is left empty.
TEST(ImageFill, PreserveAspectFitsTheSpriteAboutThePivot) {
    uitest::UiWorld w;
    auto* image = engine::Object::create("Icon")->addComponent<Image>();
    image->setSprite(engine::Sprite::wholeTexture(std::make_shared<engine::UiTexture>(512, 512)));
    image->preserveAspect = true;
    engine::UiFrame frame = testFrame();
    // The pivot is the local origin, so moving the rectangle's limits moves the pivot inside it.
    // The translation stays at (100, 50), which makes the whole rectangle span x from 0 to 200 and
    // y from 0 to 100 on screen.
    frame.rectMin = {-100, -50};  // pivot at the centre
    frame.rectMax = {100, 50};
    engine::UiDrawList list;
    image->appendGeometry(list, frame, std::nullopt);
    engine::UiClipRect box = uitest::bounds(list);
    // With a centred pivot the spare width is split evenly, 50 on each side, giving 50 to 150. A
    // sprite fitted against the left edge would start at 0.
    EXPECT_NEAR(box.min.x, 50, 1e-3f);
    EXPECT_NEAR(box.max.x, 150, 1e-3f);
    // The height must stay at the full 100, which shows that the image was narrowed and not shrunk
    // in both directions.
    EXPECT_NEAR(box.max.y - box.min.y, 100, 1e-3f);
}

TEST(Sprite, WholeTextureHasItsPivotAtTheCentreAnd128PixelsPerUnit) {
    // Width and height differ so that a mix-up of the two would show in the rectangle below.
    auto texture = std::make_shared<engine::UiTexture>(512, 256);
    engine::SpriteRef sprite = engine::Sprite::wholeTexture(texture);
    EXPECT_EQ(sprite->rect(), glm::vec4(0, 0, 512, 256));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f));
    // This is a default that callers get without passing a value. At 128 pixels per unit, this
    // texture measures 4 × 2 units.
    EXPECT_EQ(sprite->pixelsPerUnit(), 128.f);
    // v is 1 at the bottom and 0 at the top, the same direction the fill test relies on. Changing
    // it in one place alone would turn pictures upside down.
    EXPECT_EQ(sprite->uvBottomLeft(), glm::vec2(0, 1));
    EXPECT_EQ(sprite->uvTopRight(), glm::vec2(1, 0));
    // A missing texture gives a null sprite rather than an empty one, so callers that may lack a
    // texture have to check the result before using it.
    EXPECT_EQ(engine::Sprite::wholeTexture(nullptr), nullptr);
}

}  // namespace
