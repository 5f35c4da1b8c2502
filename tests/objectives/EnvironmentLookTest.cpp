// Day, dusk, night and rain: the look taken from the level, the scene or the
// player's choice, its sky and sun shown alone, the lamps lit or put out, the
// rain falling around the camera in game time, the wet road and the splashes.
#include <gtest/gtest.h>

#include <cmath>

#include "objectives/EnvironmentLook.h"
#include "objectives/RainCurtain.h"
#include "objectives/RainSplashes.h"
#include "objectives/WetRoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "state/GameConstants.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

struct LookScene {
    testsupport::TestWorld world;
    EnvironmentLook* look = nullptr;
    LookScene(int choice, int field, bool levelSetting) {
        GameConstants::enviormentNo = choice;
        EXPECT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "objectives/environment.json"))
            << testing::PrintToString(world.errors());
        look = engine::findFirst<EnvironmentLook>();
        look->environment = field;
        world.engine().activeScene().rootNamed("Level")->setActive(levelSetting);
        world.frames(1);
    }
    ~LookScene() { GameConstants::enviormentNo = 1; }
    std::string shownLooks() const {
        std::string out;
        for (auto& l : look->looks)
            if (l->activeSelf()) out += l->name();
        return out;
    }
    // "11" per lamp when its light and its glow are both on.
    static std::string lamps() {
        std::string out;
        for (const char* name : {"Lamp1", "Lamp2"}) {
            Object* lamp = engine::find(name);
            out += lamp->component<engine::Light>()->enabled() ? "1" : "0";
            out += lamp->component<engine::LensFlare>()->enabled() ? "1" : "0";
        }
        return out;
    }
};

struct LookCase {
    int choice, field;
    bool levelSetting;
    const char* shown;
    bool lit;
};
class EnvironmentLookTest : public testing::TestWithParam<LookCase> {};
TEST_P(EnvironmentLookTest, ShowsOneLookAndLightsTheLampsAfterDark) {
    LookScene s(GetParam().choice, GetParam().field, GetParam().levelSetting);
    EXPECT_EQ(s.shownLooks(), GetParam().shown);
    EXPECT_EQ(s.lamps(), GetParam().lit ? "1111" : "0000");
    // the first active sky is the look's own
    auto* sky = engine::findFirst<engine::RenderSettings>();
    EXPECT_EQ(&sky->object(), engine::find(GetParam().shown));
    EXPECT_TRUE(s.world.errors().empty()) << testing::PrintToString(s.world.errors());
}
INSTANTIATE_TEST_SUITE_P(Sources, EnvironmentLookTest,
                         testing::Values(LookCase{1, 0, false, "Day", false},        // the choice: day
                                         LookCase{3, 0, false, "Night", true},       // the choice: night
                                         LookCase{4, 0, false, "Rain", true},        // the choice: rain
                                         LookCase{3, 1, false, "Day", false},        // the scene's own
                                         LookCase{4, 3, true, "Dusk", true},         // the level's own
                                         LookCase{9, 0, false, "Day", false},        // unknown: day
                                         LookCase{0, 0, false, "Day", false}));

TEST(RainCurtainBehaviour, FallsAroundTheCameraAndHangsWhilePaused) {
    engine::Random::seed(7);  // the drops' places
    LookScene s(4, 0, false);
    auto* rain = engine::findFirst<RainCurtain>();
    ASSERT_TRUE(rain);
    s.world.frames(1);
    ASSERT_EQ(rain->dropCount(), 60u);
    auto heights = [&] {
        std::vector<float> out;
        for (size_t i = 0; i < rain->dropCount(); ++i) out.push_back(rain->drop(i)->transform().position().y);
        return out;
    };
    std::vector<float> before = heights();
    s.world.frames(1, 0.05);
    std::vector<float> after = heights();
    // 16 m/s × 0.05 s down, or past the floor and back at the top of the 14 m box
    int fell = 0, cameBack = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        float drop = before[i] - after[i];
        fell += std::abs(drop - 0.8f) < 1e-3f;
        cameBack += std::abs(drop - (0.8f - rain->height)) < 1e-3f;
    }
    EXPECT_EQ(fell + cameBack, 60);
    EXPECT_GT(fell, cameBack);
    engine::Time::setTimeScale(0);
    s.world.frames(5, 0.05);
    EXPECT_EQ(heights(), after);
    engine::Time::setTimeScale(1);
    // the camera drives 100 m on: the rain comes along
    engine::find("Camera")->transform().setPosition({100, 3, 40});
    s.world.frames(1, 0.05);
    for (size_t i = 0; i < rain->dropCount(); ++i) {
        glm::vec3 p = rain->drop(i)->transform().position();
        EXPECT_LE(std::abs(p.x - 100), 10.001f);
        EXPECT_LE(std::abs(p.z - 40), 10.001f);
    }
}

TEST(WetRoadBehaviour, DarkensTheRoadAndLaysTheNearestLampsLightTowardTheCamera) {
    LookScene s(4, 0, false);
    s.world.frames(1);
    auto colour = [](const char* name) { return engine::find(name)->component<engine::MeshRenderer>()->material().color(); };
    EXPECT_NEAR(colour("Road").r, 0.502f * 0.62f, 1e-3f);
    EXPECT_NEAR(colour("Kerb").r, 0.502f, 1e-3f) << "only the road is wet";
    auto* wet = engine::findFirst<WetRoad>();
    ASSERT_EQ(wet->streakCount(), 1u);
    // the nearer lamp (10 m along x from the camera) lays its streak halfway back to the camera
    Object* streak = wet->streak(0);
    ASSERT_TRUE(streak->activeInHierarchy());
    glm::vec3 p = streak->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_NEAR(p.y, wet->roadHeight, 1e-4f);
    // its length along x, toward the camera
    EXPECT_NEAR(std::fmod(streak->transform().eulerAngles().y + 360.f, 360.f), 270, 0.1f);
    // put out, the lamp leaves no light on the road
    engine::find("Lamp1")->component<engine::Light>()->setEnabled(false);
    s.world.frames(1);
    EXPECT_NEAR(streak->transform().position().x, 34, 1e-3f) << "the next lamp's, 12 m long";
    engine::find("Lamp2")->component<engine::Light>()->setEnabled(false);
    s.world.frames(1);
    EXPECT_FALSE(streak->activeInHierarchy());
    // the rain stops: the road dries
    s.look->apply(EnvironmentLook::Day);
    EXPECT_NEAR(colour("Road").r, 0.502f, 1e-3f);
    EXPECT_TRUE(s.world.errors().empty()) << testing::PrintToString(s.world.errors());
}

TEST(RainSplashesBehaviour, GrowFadeAndStartAgainNearTheCameraInGameTime) {
    LookScene s(4, 0, false);
    auto* rain = engine::findFirst<RainSplashes>();
    engine::find("Camera")->transform().setPosition({50, 3, -20});
    s.world.frames(1, 0.01);
    ASSERT_EQ(rain->splashCount(), 10u);
    auto alpha = [&](size_t i) { return rain->splash(i)->component<engine::MeshRenderer>()->material().color().a; };
    // a splash grows as it fades (one that is not about to start again)
    size_t k = 0;
    while (k < rain->splashCount() && rain->age(k) > 0.3f) ++k;
    ASSERT_LT(k, rain->splashCount());
    float age = rain->age(k), a = alpha(k), size = rain->splash(k)->transform().localScale().x;
    s.world.frames(1, 0.05);
    EXPECT_NEAR(rain->age(k), age + 0.05f, 1e-4f);
    EXPECT_LT(alpha(k), a);
    EXPECT_GT(rain->splash(k)->transform().localScale().x, size);
    engine::Time::setTimeScale(0);
    age = rain->age(k);
    glm::vec3 held = rain->splash(k)->transform().position();
    s.world.frames(20, 0.05);
    EXPECT_EQ(rain->age(k), age) << "paused, they hold";
    EXPECT_EQ(rain->splash(k)->transform().position(), held);
    engine::Time::setTimeScale(1);
    // after a whole life every splash has started again around the camera
    s.world.frames(10, 0.05);
    for (size_t i = 0; i < rain->splashCount(); ++i) {
        glm::vec3 p = rain->splash(i)->transform().position();
        EXPECT_LE(std::hypot(p.x - 50, p.z + 20), 5.001f) << i;
        EXPECT_NEAR(p.y, rain->groundHeight, 1e-4f);
        EXPECT_LT(rain->age(i), 0.4f);
    }
}

}  // namespace

namespace {

struct LevelLookCase {
    const char* scene;
    int mode, choice;
    const char* shown;
};
class LevelSceneLookTest : public testing::TestWithParam<LevelLookCase> {};
TEST_P(LevelSceneLookTest, TheLevelOrTheChoiceSetsTheLook) {
    testsupport::TestWorld world;
    GameConstants::enviormentNo = GetParam().choice;
    engine::Prefs::setInt("SelectedMode", GetParam().mode);
    ASSERT_TRUE(world.scenes().loadScene(GetParam().scene)) << testing::PrintToString(world.errors());
    world.frames(2, 0.02);
    GameConstants::enviormentNo = 1;
    Object* environment = engine::find("Environment");
    std::string shown;
    for (size_t i = 0; i < environment->childCount(); ++i)
        if (environment->child(i)->activeSelf()) shown += environment->child(i)->name();
    EXPECT_EQ(shown, GetParam().shown);
    // the driven bus's headlights are lit after dark
    bool dark = shown != "Day";
    Object* bus = nullptr;
    Object* cars = engine::findByTag("Cars");
    for (size_t i = 0; i < cars->childCount(); ++i)
        if (cars->child(i)->activeSelf()) bus = cars->child(i);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->descendant("Visual/HeadlightBeam")->component<engine::Light>()->enabled(), dark);
    EXPECT_EQ(bus->descendant("Visual/HeadlightPool")->component<engine::MeshRenderer>()->enabled(), dark);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}
INSTANTIATE_TEST_SUITE_P(Scenes, LevelSceneLookTest,
                         testing::Values(LevelLookCase{"MYgameplay", 2, 3, "Day"},   // levels keep their own
                                         LevelLookCase{"MYgameplay", 3, 1, "Dusk"},
                                         LevelLookCase{"MYgameplay", 4, 1, "Night"},
                                         LevelLookCase{"CityStuntMode", 1, 3, "Night"},
                                         LevelLookCase{"CityStuntMode", 1, 4, "Rain"},
                                         LevelLookCase{"CityStuntMode", 1, 1, "Day"}));

}  // namespace
