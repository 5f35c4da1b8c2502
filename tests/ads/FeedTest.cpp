// The news feed on a fixture scene: the item count, their places, texts and
// pictures (reused from the eleventh on), and a further set on each activation.
#include <gtest/gtest.h>

#include "ads/COFeed.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// Activates the feed in a fixture scene and checks the items it puts under Content, then activates
// it again to show that a new set is added to the old one. Frames have to run after each
// activation before the items are counted.
TEST(COFeed, FillsTheFeedWithItsItemsEachTimeItIsActivated) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "ads/FeedScene.json"))
        << testing::PrintToString(world.errors());
    Object* canvas = engine::Engine::current().activeScene().rootNamed("Canvas");
    Object* feed = canvas->childNamed("Feed");
    Object* content = feed->childNamed("Content");
    const COFeed* component = feed->component<COFeed>();
    feed->setActive(true);
    world.frames(2);

    // Has to hold before the loop, which indexes twelve children.
    ASSERT_EQ(content->childCount(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        Object* item = content->child(i);
        EXPECT_EQ(item->name(), "feeditem " + std::to_string(i));
        EXPECT_TRUE(item->activeSelf());
        EXPECT_EQ(item->transform().localPosition(), glm::vec3(0, 120.f * static_cast<float>(i), 0));
        EXPECT_EQ(item->childNamed("newstext")->component<engine::Text>()->text,
                  "dummytext" + std::to_string(i));
        const auto& sprite = item->childNamed("newsimage")->component<engine::Image>()->sprite();
        ASSERT_NE(sprite, nullptr);
        // Ten photos serve twelve items, so item 10 shows photo 0 again and item 11 photo 1.
        EXPECT_EQ(sprite->texture(), component->photos[i % 10]->texture()) << i;
    }
    // If the photos shared one texture, the check in the loop would pass for any order.
    EXPECT_NE(component->photos[0]->texture(), component->photos[1]->texture());
    // 1440 is twelve items times the 120 step between them.
    EXPECT_EQ(feed->childNamed("Background")->transform().localScale(), glm::vec3(3, 1440, 3));
    EXPECT_FALSE(canvas->childNamed("Template")->activeSelf());

    feed->setActive(false);
    feed->setActive(true);
    world.frames(1);
    EXPECT_EQ(content->childCount(), 24u);
}

}  // namespace
