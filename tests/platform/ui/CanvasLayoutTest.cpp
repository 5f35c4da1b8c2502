// Canvas scaling from the 1280 × 720 reference, anchors at other sizes and
// aspect ratios, and the screen corners of moved, turned, scaled and tweened
// rectangles.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiLayout.h"

using engine::UiRect;
using uitest::makeCanvas;
using uitest::makeRect;

namespace {

// Both checks are non-fatal, so a wrong x does not hide a wrong y. The label names the point,
// because the reported line is this helper's and not the caller's. The tolerance is a hundredth of
// a pixel.
void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

struct ScreenCase {
    const char* name;
    int width, height;
    // With the default match this is the geometric mean of the width and height ratios. For 1024 ×
    // 768 that is sqrt(0.8 × 1.0667) = 0.92376.
    float scale;  // expected pixels per canvas unit
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase. It makes a failing case print its name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaling : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScaling, AnchorsHoldTheirEdgesAndSizesFollowTheScale) {
    const ScreenCase& c = GetParam();
    uitest::UiWorld w(c.width, c.height);
    auto* canvas = makeCanvas();
    const float W = static_cast<float>(c.width), H = static_cast<float>(c.height), s = c.scale;
    EXPECT_NEAR(canvas->currentScale(), s, 1e-4f);

    // A button in the bottom-right corner, 20 units in from both edges.
    UiRect* corner = makeRect(&canvas->object(), "Corner", {1, 0}, {1, 0}, {200, 100}, {-20, 20});
    // Corners run bottom-left, top-left, top-right, bottom-right, with screen y growing upwards,
    // so 0 and 2 are opposite corners. At the reference size these two are (1060, 20) and (1260,
    // 120).
    auto k = corner->screenCorners();
    expectNear(k[0], {W - 220 * s, 20 * s}, "corner bottom-left");
    expectNear(k[2], {W - 20 * s, 120 * s}, "corner top-right");

    // A child pinned to that button's top-left corner.
    UiRect* badge = makeRect(&corner->object(), "Badge", {0, 1}, {0.5f, 0.5f}, {40, 40});
    // Local (0, 0) is the pivot, here the badge's centre, so it must land exactly on the parent's
    // top-left corner.
    expectNear(badge->localToScreen({0, 0}), {W - 220 * s, 120 * s}, "badge centre");

    // A bar across the top, 20 units from the sides and 80 tall.
    UiRect* bar = makeRect(&canvas->object(), "Bar", {0, 1}, {0.5f, 1}, {-40, 80});
    // Once the anchors differ in x, the width passed in becomes an addition to the parent's width.
    // The -40 is shared evenly by the centred pivot, which leaves 20 units on each side.
    bar->anchorMax = {1, 1};
    auto b = bar->screenCorners();
    expectNear(b[0], {20 * s, H - 80 * s}, "bar bottom-left");
    expectNear(b[2], {W - 20 * s, H}, "bar top-right");
    // rectSize is in canvas units, so the canvas width is the pixel width divided by the scale:
    // 1280 - 40 = 1240 at the reference size, about 1068.5 at 1024 × 768.
    EXPECT_NEAR(bar->rectSize().x, W / s - 40, 0.01f);

    // A centred panel keeps the middle of the screen.
    UiRect* panel = makeRect(&canvas->object(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    auto p = panel->screenCorners();
    expectNear((p[0] + p[2]) * 0.5f, {W / 2, H / 2}, "panel centre");
    EXPECT_NEAR(p[2].x - p[0].x, 100 * s, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         testing::Values(ScreenCase{"reference", 1280, 720, 1.f},
                                         ScreenCase{"double", 2560, 1440, 2.f},
                                         ScreenCase{"four_by_three", 1024, 768, 0.9237604f},
                                         ScreenCase{"tall_phone", 2400, 1080, 1.6770510f}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame runs between the changes and the checks, so currentScale has to follow the canvas
// fields at once. The parameterised suite is registered under the Screens prefix, which keeps its
// name apart from this plain test.
TEST(CanvasScaling, MatchPicksWidthOrHeightAndConstantPixelSizeIgnoresTheScreen) {
    uitest::UiWorld w(2400, 1080);
    auto* canvas = makeCanvas();
    canvas->match = 0;
    EXPECT_NEAR(canvas->currentScale(), 2400.f / 1280, 1e-4f);
    canvas->match = 1;
    EXPECT_NEAR(canvas->currentScale(), 1080.f / 720, 1e-4f);
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 3;
    EXPECT_FLOAT_EQ(canvas->currentScale(), 3);
}

struct TurnCase {
    const char* name;
    int width, height;
    glm::vec2 pivot;
    glm::vec3 euler;  // degrees
    glm::vec3 scale;
    // Expected pixels, in the order screenCorners returns them. The order follows the rectangle's
    // own corners, so after a turn the first entry need not be the lowest or leftmost on screen.
    std::array<glm::vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnedRectangle : public testing::TestWithParam<TurnCase> {};

// A 200 × 100 rectangle anchored at the screen's centre.
TEST_P(TurnedRectangle, FourScreenCornersAndBack) {
    const TurnCase& c = GetParam();
    uitest::UiWorld w(c.width, c.height);
    auto* canvas = makeCanvas();
    UiRect* wheel = makeRect(&canvas->object(), "Wheel", {0.5f, 0.5f}, c.pivot, {200, 100});
    wheel->transform().setLocalEulerAngles(c.euler);
    wheel->transform().setLocalScale(c.scale);
    auto corners = wheel->screenCorners();
    for (int i = 0; i < 4; ++i) expectNear(corners[i], c.corners[i], "corner");

    auto local = wheel->screenToLocal(corners[2]);
    // Fatal on purpose, because the optional is dereferenced below.
    ASSERT_TRUE(local.has_value());
    glm::vec2 size{200, 100};
    // Local points are measured from the pivot and before scaling: (100, 50) for a centred pivot,
    // (200, 100) for a pivot at the bottom-left, and still (100, 50) in the scaled pose.
    expectNear(*local, (1.f - c.pivot) * size, "top-right corner back in local space");
    EXPECT_TRUE(wheel->containsScreenPoint((corners[0] + corners[2]) * 0.5f));
}

// In the quarter turn the bottom-left offset (-100, -50) becomes (50, -100), which added to the
// centre (640, 360) gives (690, 260). The double screen doubles that offset as well as the centre,
// giving (1380, 520).
INSTANTIATE_TEST_SUITE_P(Poses, TurnedRectangle,
                         testing::Values(
                             // Positive angles about the depth axis turn counter-clockwise.
                             TurnCase{"quarter_turn",
                                      1280,
                                      720,
                                      {0.5f, 0.5f},
                                      {0, 0, 90},
                                      {1, 1, 1},
                                      {{{690, 260}, {590, 260}, {590, 460}, {690, 460}}}},
                             TurnCase{"half_turn_about_corner_pivot",
                                      1280,
                                      720,
                                      {0, 0},
                                      {0, 0, 180},
                                      {1, 1, 1},
                                      {{{640, 360}, {640, 260}, {440, 260}, {440, 360}}}},
                             TurnCase{"scaled_by_a_tween",
                                      1280,
                                      720,
                                      {0.5f, 0.5f},
                                      {0, 0, 0},
                                      {2, 0.5f, 1},
                                      {{{440, 335}, {440, 385}, {840, 385}, {840, 335}}}},
                             TurnCase{"quarter_turn_on_a_double_screen",
                                      2560,
                                      1440,
                                      {0.5f, 0.5f},
                                      {0, 0, 90},
                                      {1, 1, 1},
                                      {{{1380, 520}, {1180, 520}, {1180, 920}, {1380, 920}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turned 90 degrees about the vertical axis, the card projects to a line, so a screen point no
// longer maps to one local point. Even its own pivot, which is the point asked for here, must give
// no result and no hit.
TEST(TurnedRectangle, EdgeOnRectangleHasNoLocalPoint) {
    uitest::UiWorld w;
    auto* canvas = makeCanvas();
    UiRect* card = makeRect(&canvas->object(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    card->transform().setLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(card->screenToLocal({640, 360}).has_value());
    EXPECT_FALSE(card->containsScreenPoint({640, 360}));
}

TEST(TweenedRectangle, ScaleTweenGrowsTheRectangleOnScreen) {
    uitest::UiWorld w;
    auto* canvas = makeCanvas();
    UiRect* panel = makeRect(&canvas->object(), "Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    // Reads the corners afresh on each call. The difference in x equals the width only because the
    // panel is not rotated.
    auto width = [&] { return panel->screenCorners()[2].x - panel->screenCorners()[0].x; };
    // The given scale is the start and the panel's present scale is the end. The zero must apply
    // immediately, since the next check runs before any frame.
    engine::Tween::scaleFrom(&panel->object(), {.x = 0, .y = 0, .time = 0.2f});
    EXPECT_NEAR(width(), 0, 0.01f);
    for (int i = 0; i < 5; ++i) w.frame();
    // The bounds accept 30 to 70 percent of the full 200, so the test proves the tween is under
    // way without fixing its exact easing curve.
    EXPECT_GT(width(), 60);
    EXPECT_LT(width(), 140);
    for (int i = 0; i < 10; ++i) w.frame();
    EXPECT_NEAR(width(), 200, 0.01f);
    // The panel scales about its centred pivot, so its middle must still be at x = 640 after
    // growing.
    EXPECT_NEAR((panel->screenCorners()[0] + panel->screenCorners()[2]).x / 2, 640, 0.01f);
}

}  // namespace
