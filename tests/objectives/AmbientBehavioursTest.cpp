// The world's small behaviours on a fixture scene: emergency lights, the
// rotators at time scales 1 and 0, the camera-facing sign, transparency,
// the swaps of Mipmap and active_child, the test button and the slowed animator.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "objectives/BillBoard.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/ui/Image.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

using engine::find;
using engine::Object;

namespace {

struct AmbientScene {
    testsupport::TestWorld world;
    engine::Ref<Object> police;
    engine::Ref<engine::LensFlare> blue, red;
    AmbientScene() {
        engine::Time::setTimeScale(1);
        EXPECT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "objectives/ambient.json"))
            << testing::PrintToString(world.errors());
        police = find("Police");
        blue = find("Blue")->component<engine::LensFlare>();
        red = find("Red")->component<engine::LensFlare>();
    }
    ~AmbientScene() { engine::Time::setTimeScale(1); }
    // "B", "R", "-" (dark) or "X" (both: never) for the light bar.
    std::string lights() const {
        return blue->enabled() && red->enabled() ? "X" : blue->enabled() ? "B" : red->enabled() ? "R" : "-";
    }
    // A child of the canvas, shown or not.
    static Object* ui(const char* name) { return find("Canvas")->childNamed(name); }
    static glm::vec3 euler(const char* name) { return find(name)->transform().eulerAngles(); }
};

// Each letter is the bar after one 0.05 s frame, from the first frame on:
// blue 0.1 on, 0.1 off, 0.1 on, 0.2 dark, then red the same; 1 s a cycle.
const std::string kCycle = "BB--BB----RR--RR----";

TEST(EmergencyLights, BlueAndRedTakeTurnsWithADoubleFlash) {
    AmbientScene s;
    std::string seen;
    for (int i = 0; i < 60; ++i) {
        s.world.frames(1, 0.05);
        seen += s.lights();
    }
    EXPECT_EQ(seen, kCycle + kCycle + kCycle);
    EXPECT_TRUE(s.world.errors().empty()) << testing::PrintToString(s.world.errors());
}

struct ScaleCase {
    float timeScale;
    int framesPerStep;  // 0.05 s real frames that make one letter of the cycle
};
class EmergencyLightsScaleTest : public testing::TestWithParam<ScaleCase> {};
TEST_P(EmergencyLightsScaleTest, TheCycleRunsInGameTime) {
    AmbientScene s;
    s.world.frames(1, 0.05);  // started at full speed: blue on
    engine::Time::setTimeScale(GetParam().timeScale);
    std::string seen = s.lights();
    for (int i = 0; i < 39; ++i) {
        s.world.frames(GetParam().framesPerStep, 0.05);
        seen += s.lights();
    }
    EXPECT_EQ(seen, kCycle + kCycle);
}
INSTANTIATE_TEST_SUITE_P(Scales, EmergencyLightsScaleTest, testing::Values(ScaleCase{0.5f, 2}, ScaleCase{0.25f, 4}));

TEST(EmergencyLights, FreezeAtTimeScaleZeroAndStopWhenHidden) {
    AmbientScene s;
    s.world.frames(11, 0.05);  // red's first flash
    ASSERT_EQ(s.lights(), "R");
    engine::Time::setTimeScale(0);
    s.world.frames(40, 0.05);
    EXPECT_EQ(s.lights(), "R");
    engine::Time::setTimeScale(1);
    s.world.frames(2, 0.05);
    EXPECT_EQ(s.lights(), "-");
    s.world.frames(2, 0.05);
    ASSERT_EQ(s.lights(), "R");
    s.police->setActive(false);
    EXPECT_EQ(s.lights(), "R");  // the flares keep the state they had
    s.world.frames(40, 0.05);
    s.police->setActive(true);
    s.world.frames(40, 0.05);
    EXPECT_EQ(s.lights(), "R");  // not restarted when shown again
}

struct TurnCase {
    float timeScale;
    glm::vec3 fan, turntable, spinner;  // Euler degrees after 0.5 s of real time
};
class RotatorsTest : public testing::TestWithParam<TurnCase> {};
TEST_P(RotatorsTest, TurnByGameTime) {
    AmbientScene s;
    engine::Time::setTimeScale(GetParam().timeScale);
    s.world.frames(5, 0.1);
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(0.01f))); };
    EXPECT_TRUE(near(s.euler("Fan"), GetParam().fan)) << testing::PrintToString(s.euler("Fan").y);
    // the turntable turns about its own up axis, which its 90° roll points along world -x
    glm::vec3 up = find("Turntable")->transform().up();
    EXPECT_NEAR(up.x, -1, 1e-4);
    glm::vec3 forward = find("Turntable")->transform().forward();
    float turned = glm::degrees(std::atan2(forward.y, forward.z));
    EXPECT_NEAR(turned, GetParam().turntable.x, 0.01f);
    glm::vec3 right = find("Spinner")->transform().right();
    float spun = glm::degrees(std::atan2(right.y, right.x));
    EXPECT_NEAR(spun, GetParam().spinner.z, 0.01f);
}
// 10 × 2 × 0.5 = 10° about y; 30 × 0.5 = 15°; 1000 × 0.5 = 500° = 140°.
INSTANTIATE_TEST_SUITE_P(Scales, RotatorsTest,
                         testing::Values(TurnCase{1, {0, 10, 0}, {15, 0, 0}, {0, 0, 140}},
                                         TurnCase{0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));

TEST(BillBoardBehaviour, FollowsTheCameraAlsoAtTimeScaleZero) {
    AmbientScene s;
    engine::Time::setTimeScale(0);
    s.world.frames(1);
    engine::Camera* camera = engine::Camera::main();
    auto same = [](glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 0.99999f; };
    EXPECT_TRUE(same(find("Sign")->transform().rotation(), camera->transform().rotation()));
    camera->transform().setEulerAngles({0, -70, 5});
    s.world.frames(1);
    EXPECT_TRUE(same(find("Sign")->transform().rotation(), camera->transform().rotation()));
}

TEST(TransparencyBehaviour, SetsBothImagesToSixTenthsOnce) {
    AmbientScene s;
    auto* panel = find("Panel")->component<engine::Image>();
    auto* icon = find("Icon")->component<engine::Image>();
    EXPECT_FLOAT_EQ(panel->color.a, 0.6f);
    EXPECT_FLOAT_EQ(icon->color.a, 0.6f);
    EXPECT_EQ(panel->color.toHex().substr(0, 7), "#204080");
    EXPECT_EQ(icon->color.toHex().substr(0, 7), "#ffcc00");
    icon->color.a = 1;
    s.world.frames(3);
    EXPECT_FLOAT_EQ(icon->color.a, 1);
}

TEST(MipmapBehaviour, SwapsWithItsObjectAndOnlyReturnsItWhenAsked) {
    AmbientScene s;
    s.ui("Big")->setActive(true);
    s.ui("Once")->setActive(true);
    EXPECT_FALSE(s.ui("Small")->activeSelf());
    EXPECT_FALSE(s.ui("Other")->activeSelf());
    s.ui("Big")->setActive(false);
    s.ui("Once")->setActive(false);
    EXPECT_TRUE(s.ui("Small")->activeSelf());
    EXPECT_FALSE(s.ui("Other")->activeSelf());  // iss false: left hidden
    s.ui("Big")->setActive(true);
    EXPECT_FALSE(s.ui("Small")->activeSelf());  // again at every showing
}

TEST(ActiveChildBehaviour, HidesWithBuyAndStaysHidden) {
    AmbientScene s;
    s.world.frames(1);
    EXPECT_TRUE(s.ui("Owned")->activeSelf());
    s.ui("Buy")->setActive(false);
    s.world.frames(1);
    EXPECT_FALSE(s.ui("Owned")->activeSelf());
    s.ui("Buy")->setActive(true);
    s.world.frames(3);
    EXPECT_FALSE(s.ui("Owned")->activeSelf());  // it gets no frames while hidden
}

TEST(TestScriptBehaviour, ShowsItsPath) {
    AmbientScene s;
    Object* route = engine::Engine::current().activeScene().rootNamed("Route");
    EXPECT_FALSE(route->activeSelf());
    s.ui("Test")->sendMessage("buttonClicked");
    EXPECT_TRUE(route->activeSelf());
}

TEST(TestAnimatorBehaviour, SlowsItsAnimatorWhenItStarts) {
    AmbientScene s;
    s.world.frames(1);
    EXPECT_FLOAT_EQ(find("Slow")->component<engine::Animator>()->speed(), 0.15f);
}

}  // namespace
