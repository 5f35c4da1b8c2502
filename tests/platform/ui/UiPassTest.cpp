// The UI pass: what the draw list holds, in which order, and clipping.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::Object;

namespace {

// Every image sits at the centre of its parent, so the images overlap and draw order matters.
engine::Image* image(Object* parent, const std::string& name, Color color,
                     glm::vec2 size = {100, 100}) {
    auto* img = uitest::makeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size)
                    ->object()
                    .addComponent<engine::Image>();
    img->color = color;
    return img;
}

// The colour of each triangle's first vertex, over every batch in order.
std::vector<glm::vec4> triangleColours(const engine::UiDrawList& list) {
    // Runs of one colour are folded together, so the two triangles of an image give one entry.
    // Neighbouring images of the same colour would also merge, so tests that use this need
    // distinct colours.
    std::vector<glm::vec4> out;
    for (const auto& b : list.batches())
        for (size_t i = 0; i < b.vertices.size(); i += 3)
            if (out.empty() || out.back() != b.vertices[i].color)
                out.push_back(b.vertices[i].color);
    return out;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
glm::vec4 v(Color c) {
    return {c.r, c.g, c.b, c.a};
}

TEST(UiPass, DrawsCanvasesBySortOrderThenTheTreeAndSkipsHiddenGraphics) {
    uitest::UiWorld w;
    auto* hud = uitest::makeCanvas("Hud", 0);
    engine::Image* back = image(&hud->object(), "Back", kRed);
    image(&back->object(), "Front", kGreen);
    // Three ways to be left out of the list: an inactive object, a disabled component and a colour
    // with zero alpha.
    image(&hud->object(), "Hidden", kGrey)->object().setActive(false);
    image(&hud->object(), "Off", kGrey)->setEnabled(false);
    image(&hud->object(), "Clear", Color{1, 1, 1, 0});
    auto* world = uitest::makeCanvas("World", -1);  // later in the tree, but drawn first
    image(&world->object(), "Under", kBlue);

    const engine::UiDrawList& list = w.ui().buildDrawList();
    EXPECT_EQ(triangleColours(list), (std::vector<glm::vec4>{v(kBlue), v(kRed), v(kGreen)}));
    EXPECT_EQ(list.batches().size(), 1u);  // plain colours share one batch
    // Under, Back and Front remain, with two triangles each.
    EXPECT_EQ(list.triangleCount(), 6u);

    // Disabling the canvas component drops everything beneath it, which leaves only the two
    // triangles of Under.
    hud->setEnabled(false);
    EXPECT_EQ(w.ui().buildDrawList().triangleCount(), 2u);
}

TEST(UiPass, TextSplitsBatchesByTextureAndRenderBuildsTheList) {
    uitest::UiWorld w;
    auto* hud = uitest::makeCanvas();
    image(&hud->object(), "Panel", kRed, {400, 200});
    auto* label = uitest::makeRect(&hud->object(), "Coins", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100})
                      ->object()
                      .addComponent<engine::Text>();
    label->text = "2000";
    image(&hud->object(), "Icon", kGreen, {40, 40});
    // The list is not built by hand here: the frame itself must have done it, and drawList only
    // reads the result.
    w.frame();
    const auto& batches = w.ui().drawList().batches();
    // Panel and Icon both have no texture but cannot share a batch, because the text between them
    // must be drawn after one and before the other.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].texture, nullptr);
    ASSERT_NE(batches[1].texture, nullptr);
    EXPECT_EQ(batches[1].vertices.size(), 4u * 6);  // four glyphs, two triangles each
    EXPECT_EQ(batches[2].texture, nullptr);
}

TEST(UiPass, RectMaskClipsDrawingAndPointerHits) {
    uitest::UiWorld w;
    auto* hud = uitest::makeCanvas();
    engine::Image* viewport = image(&hud->object(), "Viewport", kGrey);
    viewport->object().addComponent<engine::RectMask>();
    engine::Image* content = image(&viewport->object(), "Content", kRed, {300, 300});

    const auto& batches = w.ui().buildDrawList().batches();
    ASSERT_EQ(batches.size(), 2u);
    // The mask clips the children of its object, not the image on the object itself.
    EXPECT_FALSE(batches[0].clip.has_value());
    ASSERT_TRUE(batches[1].clip.has_value());
    // The viewport is 100 wide around (640, 360), so it clips to x 590..690 and y 310..410. The
    // content reaches x 490..790 and y 210..510 and would be hit at (520, 250) without the mask.
    EXPECT_EQ(batches[1].clip->min, glm::vec2(590, 310));
    EXPECT_EQ(batches[1].clip->max, glm::vec2(690, 410));
    EXPECT_EQ(w.ui().raycast({600, 320}), content);
    EXPECT_EQ(w.ui().raycast({520, 250}), nullptr);  // on the content, but outside the mask
}

}  // namespace
