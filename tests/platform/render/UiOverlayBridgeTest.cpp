// The UI's triangles reach the renderer's overlay as quads: a UI quad (two
// triangles a b c, a c d) as one quad with its four corners, a lone triangle
// as a quad whose last corners meet, clear ones not at all; v turned to count
// from the texture's bottom.
#include <gtest/gtest.h>

#include "platform/render/Overlay.h"
#include "platform/render/UiOverlayBridge.h"
#include "platform/ui/UiDrawList.h"

namespace {

engine::UiVertex vertex(float x, float y, glm::vec4 color = glm::vec4(1.f)) {
    return {{x, y}, {x / 100.f, y / 100.f}, color};
}

TEST(UiOverlayBridgeTest, QuadsStayWholeLoneTrianglesMeetAtTheirLastCornerClearOnesGo) {
    engine::UiBatch batch;
    const glm::vec4 red(1, 0, 0, 1), clear(1, 1, 1, 0);
    engine::UiDrawList::addQuad(batch, vertex(0, 0, red), vertex(10, 0, red), vertex(10, 20, red), vertex(0, 20, red));
    engine::UiDrawList::addTriangle(batch, vertex(50, 0), vertex(60, 0), vertex(55, 10));
    engine::UiDrawList::addQuad(batch, vertex(0, 0, clear), vertex(9, 0, clear), vertex(9, 9, clear),
                                vertex(0, 9, clear));
    // Two triangles that share no diagonal: each on its own.
    engine::UiDrawList::addTriangle(batch, vertex(70, 0), vertex(80, 0), vertex(80, 10));
    engine::UiDrawList::addTriangle(batch, vertex(90, 0), vertex(95, 5), vertex(90, 10));
    engine::Overlay overlay;
    engine::UiOverlayBridge::append(batch, nullptr, overlay);

    const auto& quads = overlay.quads();
    ASSERT_EQ(quads.size(), 4u);
    using Corners = std::array<glm::vec2, 4>;
    EXPECT_EQ(quads[0].corners, (Corners{{{0, 0}, {10, 0}, {10, 20}, {0, 20}}}));
    EXPECT_EQ(quads[0].uvs, (Corners{{{0, 1}, {0.1f, 1}, {0.1f, 0.8f}, {0, 0.8f}}}));
    EXPECT_EQ(quads[0].color, red);
    EXPECT_EQ(quads[1].corners, (Corners{{{50, 0}, {60, 0}, {55, 10}, {55, 10}}}));
    EXPECT_EQ(quads[2].corners, (Corners{{{70, 0}, {80, 0}, {80, 10}, {80, 10}}}));
    EXPECT_EQ(quads[3].corners, (Corners{{{90, 0}, {95, 5}, {90, 10}, {90, 10}}}));
}

}  // namespace
