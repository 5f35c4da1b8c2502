// The level HUD at the screen sizes we ship for: every control of the
// driving HUD and of each dialog lies on the screen and takes a tap at its
// centre (nothing covers it), as the drive scripts' click needs.
#include <gtest/gtest.h>

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

struct LayoutCase {
    const char* scene;
    int mode;
    int width, height;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.scene << " " << c.width << "x" << c.height;
}

bool takesTaps(const Object& o) {
    return o.component<engine::Button>() || o.component<engine::PointerHandler>();
}

void collectControls(Object& o, std::vector<Object*>& out) {
    if (!o.activeInHierarchy()) return;
    if (takesTaps(o)) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collectControls(*o.child(i), out);
}

// The controls below `o` that start hidden (a dialog's answers, which show one at a time).
void hiddenControls(Object& o, std::vector<Object*>& out) {
    for (size_t i = 0; i < o.childCount(); ++i) {
        Object& child = *o.child(i);
        if (takesTaps(child) && !child.activeSelf()) out.push_back(&child);
        hiddenControls(child, out);
    }
}

bool inside(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Every active control under `root`: on the screen, and its centre's hit is its own graphic.
void expectReachable(testsupport::TestWorld& world, Object& root, const std::string& what) {
    std::vector<Object*> controls;
    collectControls(root, controls);
    auto* ui = world.engine().system<engine::UiSystem>();
    for (Object* c : controls) {
        auto corners = engine::UiLayout::frameOf(*c).screenCorners();
        for (glm::vec2 p : corners) {
            EXPECT_GE(p.x, -0.5f) << what << ": " << c->path();
            EXPECT_GE(p.y, -0.5f) << what << ": " << c->path();
            EXPECT_LE(p.x, engine::Screen::width() + 0.5f) << what << ": " << c->path();
            EXPECT_LE(p.y, engine::Screen::height() + 0.5f) << what << ": " << c->path();
        }
        glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Graphic* hit = ui->raycast(centre);
        ASSERT_TRUE(hit) << what << ": nothing takes a tap on " << c->path();
        EXPECT_TRUE(inside(&hit->object(), c))
            << what << ": " << c->path() << " is covered by " << hit->object().path();
    }
}

class HudLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(HudLayoutTest, EveryControlIsOnScreenAndTakesATap) {
    const LayoutCase& c = GetParam();
    testsupport::TestWorld world;
    // The game's own layout: no house ads over it (their own checks are the ads' tests).
    engine::DesktopAds::setNoAds(true);
    engine::Screen::setSize(c.width, c.height);
    engine::Prefs::setInt("SelectedMode", c.mode);
    ASSERT_TRUE(world.scenes().loadScene(c.scene)) << testing::PrintToString(world.errors());
    world.frames(30, 1.0 / 60);  // past the briefing: the driving HUD shows
    Object* hud = world.engine().activeScene().rootNamed("HUD");
    ASSERT_TRUE(hud);
    for (const char* scheme : {"buttons", "wheel"}) {
        engine::Prefs::setInt("Controls", std::string(scheme) == "wheel" ? 1 : 2);
        GameplayScript::instance->ShowGameButtons();
        world.frames(1, 1.0 / 60);
        std::vector<Object*> shown;
        collectControls(*hud, shown);
        EXPECT_GE(shown.size(), 5u) << scheme;  // steering, pedals, pause
        expectReachable(world, *hud, std::string("driving HUD, ") + scheme);
    }
    GameplayScript::instance->HideGameButtons();
    for (size_t i = 0; i < hud->childCount(); ++i) {
        Object& dialog = *hud->child(i);
        if (dialog.activeSelf() || !dialog.component<engine::Graphic>() ||
            dialog.name() == "Loading")
            continue;
        std::vector<Object*> hidden;
        hiddenControls(dialog, hidden);
        dialog.setActive(true);
        world.frames(1, 1.0 / 60);
        // A panel over the whole screen (an ad break) comes first: its own
        // controls take taps, then it is closed and the dialog's do.
        for (size_t k = 0; k < dialog.childCount(); ++k) {
            Object& panel = *dialog.child(k);
            auto* rect = panel.component<engine::UiRect>();
            if (!panel.activeSelf() || !rect || rect->anchorMin != glm::vec2(0) ||
                rect->anchorMax != glm::vec2(1))
                continue;
            std::vector<Object*> own;
            collectControls(panel, own);
            if (!own.empty()) expectReachable(world, panel, dialog.name() + "/" + panel.name());
            panel.setActive(false);
        }
        world.frames(1, 1.0 / 60);
        expectReachable(world, dialog, dialog.name());
        for (Object* control : hidden) {
            control->setActive(true);
            world.frames(1, 1.0 / 60);
            expectReachable(world, *control, dialog.name());
            control->setActive(false);
        }
        dialog.setActive(false);
    }
    engine::Screen::setSize(1280, 720);
    engine::DesktopAds::setNoAds(false);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayoutTest,
                         testing::Values(LayoutCase{"MYgameplay", 2, 1280, 720},
                                         LayoutCase{"MYgameplay", 3, 1920, 1080},
                                         LayoutCase{"MYgameplay", 4, 2340, 1080},
                                         LayoutCase{"CityStuntMode", 1, 1280, 720},
                                         LayoutCase{"CityStuntMode", 1, 1920, 1080},
                                         LayoutCase{"CityStuntMode", 1, 2340, 1080}));

}  // namespace
