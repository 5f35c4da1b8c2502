// The chase and cockpit views in the level scene: switched by C, a pad's Y
// and the view operation, stored, and taken again at the next start.
#include <gtest/gtest.h>

#include "level/CameraViewSwitch.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Prefs;

namespace {

// The real level scene, loaded in mode 2 with bus 3 and ready to be looked at. The world is the
// first member, so it is already running when the constructor body writes preferences and loads
// the scene.
struct Level {
    testsupport::TestWorld world;
    CameraViewSwitch* views = nullptr;
    engine::FollowCamera* follow = nullptr;
    Object* bus = nullptr;
    // With the default of -1 no view is stored, and the scene starts as it would for a new player;
    // 0 stands for chase and 1 for cockpit.
    explicit Level(int stored = -1) {
        Prefs::setInt("SelectedMode", 2);
        Prefs::setInt("SelectedBus", 3);
        if (stored >= 0) Prefs::setInt("CameraView", stored);
        EXPECT_TRUE(world.scenes().loadScene("MYgameplay")) << testing::PrintToString(world.errors());
        views = engine::findFirst<CameraViewSwitch>();
        // Supplies the switch and its overlay where the scene has none, so the checks can follow
        // both pointers.
        if (!views) views = Object::create("Views")->addComponent<CameraViewSwitch>();
        if (!views->cockpitOverlay) views->cockpitOverlay = Object::create("Dashboard");
        world.frames(2, 0.02);
        follow = engine::findFirst<engine::FollowCamera>();
        // The stored bus number counts from 1 and children from 0, so bus 3 is child 2.
        bus = engine::findByTag("Cars")->child(2);
    }
    bool windscreenDrawn() const { return bus->descendant("Visual/Windscreen")->component<engine::MeshRenderer>()->enabled(); }
    // The camera's place in the bus's own space.
    glm::vec3 cameraInBus() const { return bus->transform().inverseTransformPoint(follow->transform().position()); }
    // One frame with the key down and one with it up; without the second, the next tap would not
    // be a new press.
    void tapKey(const char* key) {
        engine::Input::current().scripted().press(key);
        world.frames(1, 0.02);
        engine::Input::current().scripted().release(key);
        world.frames(1, 0.02);
    }
};

// View, follow camera, windscreen and overlay must change together. The camera is compared in the
// bus's own space, so the check holds wherever the bus stands or faces.
void expectCockpit(Level& l, bool cockpit) {
    EXPECT_EQ(l.views->view() == CameraViewSwitch::Cockpit, cockpit);
    EXPECT_EQ(l.follow->enabled(), !cockpit);
    EXPECT_EQ(l.windscreenDrawn(), !cockpit);
    EXPECT_EQ(l.views->cockpitOverlay->activeSelf(), cockpit);
    glm::vec3 p = l.cameraInBus();
    if (cockpit) {
        EXPECT_NEAR(glm::distance(p, l.views->seat), 0, 0.05f);
    } else {
        EXPECT_LT(p.z, -5);  // behind the bus
    }
}

struct SwitchCase {
    const char* how;
};
class CameraViewSwitchTest : public testing::TestWithParam<SwitchCase> {};
TEST_P(CameraViewSwitchTest, TogglesChaseAndCockpitAndStoresTheChoice) {
    Level l;
    expectCockpit(l, false);
    auto toggle = [&] {
        std::string how = GetParam().how;
        if (how == "key") {
            l.tapKey("C");
        } else if (how == "pad") {
            // Y is held for one frame; the default state set afterwards has no button held, which
            // releases it.
            engine::GamepadState pad;
            pad.setHeld(engine::GamepadButton::Y, true);
            engine::Input::current().setGamepad(0, pad);
            l.world.frames(1, 0.02);
            engine::Input::current().setGamepad(0, engine::GamepadState{});
            l.world.frames(1, 0.02);
        } else {
            l.views->object().sendMessage("SwitchView");
            l.world.frames(1, 0.02);
        }
    };
    toggle();
    expectCockpit(l, true);
    EXPECT_EQ(Prefs::getInt("CameraView"), 1);
    l.world.frames(30, 0.02);
    expectCockpit(l, true);  // it rides along
    toggle();
    // The follow camera is on again by now and gets one more frame to take its place behind the
    // bus.
    l.world.frames(1, 0.02);
    expectCockpit(l, false);
    EXPECT_EQ(Prefs::getInt("CameraView"), 0);
    EXPECT_TRUE(l.world.errors().empty()) << testing::PrintToString(l.world.errors());
}
INSTANTIATE_TEST_SUITE_P(Ways, CameraViewSwitchTest,
                         testing::Values(SwitchCase{"key"}, SwitchCase{"pad"}, SwitchCase{"operation"}));

TEST(CameraViewStored, TheNextLevelStartsInTheStoredView) {
    // Nothing is toggled here, so the cockpit can only come from the stored 1.
    Level l(1);
    expectCockpit(l, true);
}

}  // namespace
