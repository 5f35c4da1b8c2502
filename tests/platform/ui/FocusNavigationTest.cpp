// Keyboard focus between buttons: arrows pick the nearest button that way,
// covered and hidden buttons are skipped, Return clicks, a pointer press
// hides the focus, and the frame is drawn around the focused button.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "UiTestSupport.h"

using engine::Button;
using engine::FocusNavigation;
using engine::Object;

namespace {

struct Grid {
    uitest::UiWorld w;
    engine::Canvas* canvas = uitest::makeCanvas();
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicks;
    FocusNavigation* focus = nullptr;

    Grid() {
        // A B      (top row)
        //  C       (bottom, centred)
        add("A", {-200, 100});
        add("B", {200, 100});
        add("C", {0, -100});
        focus = Object::create("Focus", &canvas->object())->addComponent<FocusNavigation>();
        focus->firstSelected = &buttons["B"]->object();
        w.frame();
    }
    void add(const std::string& name, glm::vec2 at) {
        auto* rect = uitest::makeRect(&canvas->object(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 80}, at);
        rect->object().addComponent<engine::Image>();
        Button* b = rect->object().addComponent<Button>();
        b->clickListeners.add([this, name] { clicks.push_back(name); });
        buttons[name] = b;
    }
    void key(const char* name) {
        w.world.engine().system<engine::Input>()->scripted().press(name);
        w.frame();
        w.world.engine().system<engine::Input>()->scripted().release(name);
        w.frame();
    }
    std::string focused() const { return focus->focused() ? focus->focused()->object().name() : "none"; }
};

}  // namespace

TEST(FocusNavigation, FirstArrowShowsTheFirstSelectedThenArrowsMoveByDirection) {
    Grid g;
    EXPECT_EQ(g.focused(), "none");
    g.key("Down");
    EXPECT_EQ(g.focused(), "B");
    g.key("Left");
    EXPECT_EQ(g.focused(), "A");
    g.key("Left");  // nothing further left: stays
    EXPECT_EQ(g.focused(), "A");
    g.key("Down");
    EXPECT_EQ(g.focused(), "C");
    g.key("Return");
    EXPECT_EQ(g.clicks, std::vector<std::string>{"C"});
}

TEST(FocusNavigation, CoveredInactiveAndNonInteractableButtonsAreSkipped) {
    Grid g;
    auto* cover = uitest::makeRect(&g.canvas->object(), "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 120}, {-200, 100});
    cover->object().addComponent<engine::Image>();
    g.buttons["C"]->interactable = false;
    g.key("Down");
    g.key("Left");
    EXPECT_EQ(g.focused(), "B");  // A lies under the cover, C is not interactable
    g.buttons["B"]->object().setActive(false);
    g.w.frame();
    EXPECT_EQ(g.focused(), "none");
}

TEST(FocusNavigation, AFocusedButtonThatGoesAwayHandsTheFocusOnAndAPressHidesIt) {
    Grid g;
    g.key("Down");
    g.buttons["B"]->object().setActive(false);
    g.w.frame();
    EXPECT_EQ(g.focused(), "A");  // the first one left in tree order
    g.w.pointers().tap(1, {10, 10});
    g.w.frame();
    g.w.frame();
    EXPECT_EQ(g.focused(), "none");
    g.key("Return");
    EXPECT_TRUE(g.clicks.empty());
    g.key("Right");  // comes back where it was
    EXPECT_EQ(g.focused(), "A");
}

TEST(FocusNavigation, DrawsAFrameAroundTheFocusedButtonOnly) {
    Grid g;
    // B: centre (840, 460), 160 x 80; the frame lies just outside its left edge at 760.
    size_t trianglesBefore = g.w.ui().buildDrawList().triangleCount();
    EXPECT_FALSE(uitest::covers(g.w.ui().buildDrawList(), {757, 460}));
    g.key("Down");
    const engine::UiDrawList& after = g.w.ui().buildDrawList();
    EXPECT_EQ(after.triangleCount(), trianglesBefore + 8);
    EXPECT_TRUE(uitest::covers(after, {757, 460}));
    EXPECT_FALSE(uitest::covers(after, {750, 460}));
}
