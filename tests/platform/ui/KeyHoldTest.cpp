// A key that holds an on-screen control: down and up reach the control's
// pointer handler as a finger's would, only while the control shows; a
// control hidden while its key is down gets its pointer up.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyHold.h"
#include "platform/ui/PointerHandler.h"

namespace {

struct HeldButton {
    uitest::UiWorld w;
    engine::Object* button = nullptr;
    std::vector<std::string> events;
    HeldButton() {
        engine::Canvas* canvas = uitest::makeCanvas();
        button = &uitest::makeRect(&canvas->object(), "Nitro", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100})->object();
        button->addComponent<engine::Image>();
        auto& h = engine::PointerHandler::on(*button);
        h.downListeners.add([this](const engine::PointerEvent&) { events.push_back("down"); });
        h.upListeners.add([this](const engine::PointerEvent&) { events.push_back("up"); });
        button->addComponent<engine::KeyHold>()->key = "N";
        w.frame();
    }
    engine::ScriptedInput& keys() { return w.world.engine().system<engine::Input>()->scripted(); }
};

TEST(KeyHoldTest, TheKeyPressesAndReleasesTheControl) {
    HeldButton b;
    b.keys().press("N");
    b.w.frame();
    b.w.frame();
    EXPECT_EQ(b.events, (std::vector<std::string>{"down"}));  // once for as long as it is held
    b.keys().release("N");
    b.w.frame();
    EXPECT_EQ(b.events, (std::vector<std::string>{"down", "up"}));
}

TEST(KeyHoldTest, AHiddenControlIgnoresTheKeyAndHidingLetsGo) {
    HeldButton b;
    b.button->setActive(false);
    b.keys().press("N");
    b.w.frame();
    EXPECT_TRUE(b.events.empty());
    b.keys().release("N");
    b.w.frame();
    b.button->setActive(true);
    b.keys().press("N");
    b.w.frame();
    b.button->setActive(false);  // the gauge ran out while N was down
    EXPECT_EQ(b.events, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
