// A key that clicks a button: only while the button shows and takes clicks,
// from a pad's button too, not on the phone, and one press clicks one button
// even when that click shows another button with the same key.
#include <gtest/gtest.h>

#include "level/KeyButton.h"
#include "platform/core/Engine.h"
#include "platform/files/Platform.h"
#include "platform/input/GamepadState.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace {

struct Keyed {
    testsupport::TestWorld world;
    engine::Object* first = engine::Object::create("First");
    engine::Object* second = engine::Object::create("Second");
    int firstClicks = 0, secondClicks = 0;
    Keyed() {
        engine::Platform::setKind(engine::PlatformKind::Desktop);
        for (engine::Object* o : {first, second}) o->addComponent<KeyButton>()->key = "E";
        // Like the exit and enter buttons: each click hides its button and shows the other.
        first->addComponent<engine::Button>()->clickListeners.add([this] {
            ++firstClicks;
            first->setActive(false);
            second->setActive(true);
        });
        second->addComponent<engine::Button>()->clickListeners.add([this] {
            ++secondClicks;
            second->setActive(false);
            first->setActive(true);
        });
        second->setActive(false);
        world.frames(1, 0.02);
    }
    void tap() {
        engine::Input::current().scripted().press("E");
        world.frames(1, 0.02);
        engine::Input::current().scripted().release("E");
        world.frames(1, 0.02);
    }
};

TEST(KeyButton, OnePressClicksTheShownButtonOnce) {
    Keyed k;
    k.tap();
    EXPECT_EQ(k.firstClicks, 1);
    EXPECT_EQ(k.secondClicks, 0) << "the button the click showed waits for the next press";
    EXPECT_TRUE(k.second->activeSelf());
    k.tap();
    EXPECT_EQ(k.secondClicks, 1);
    EXPECT_EQ(k.firstClicks, 1);
    EXPECT_TRUE(k.first->activeSelf());
}

TEST(KeyButton, NothingWhileTheButtonIsHiddenOrDisabledNorOnThePhone) {
    Keyed k;
    k.first->setActive(false);
    k.tap();
    k.first->setActive(true);
    k.first->component<engine::Button>()->interactable = false;
    k.tap();
    k.first->component<engine::Button>()->interactable = true;
    engine::Platform::setKind(engine::PlatformKind::Phone);
    k.tap();
    EXPECT_EQ(k.firstClicks, 0);
    EXPECT_EQ(k.secondClicks, 0);
    engine::Platform::setKind(engine::PlatformKind::Desktop);
}

TEST(KeyButton, APadsLeftShoulderHoldsTheKey) {
    Keyed k;
    engine::GamepadState pad;
    pad.setHeld(engine::GamepadButton::LeftShoulder, true);
    engine::Input::current().scripted().setGamepad(pad);
    k.world.frames(1, 0.02);
    engine::Input::current().scripted().setGamepad(engine::GamepadState{});
    k.world.frames(1, 0.02);
    EXPECT_EQ(k.firstClicks, 1);
}

}  // namespace
