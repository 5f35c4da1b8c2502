// The widget showcase scene: its button, gauge and joystick marker.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"
#include "ui/UiShowcase.h"

TEST(UiShowcase, ButtonCountsGaugeFollowsTheSlider) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadScene("UiDemo")) << testing::PrintToString(world.errors());
    world.frames(1);
    auto* showcase = engine::findFirst<UiShowcase>();
    ASSERT_TRUE(showcase);
    engine::find("Button")->component<engine::Button>()->click();
    engine::find("Button")->component<engine::Button>()->click();
    EXPECT_EQ(showcase->clickText->text, "Clicked 2 times");
    showcase->slider->setValue(0.8f);
    world.frames(1);
    EXPECT_FLOAT_EQ(showcase->gauge->fillAmount(), 0.8f);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}
