// The level scene "MYgameplay" as shipped: the chosen level's content and
// bus, its start pose, and the follow camera on it.
#include <gtest/gtest.h>

#include "level/BusInputRelay.h"
#include "level/GameplayScript.h"
#include "level/SpeedMeter.h"
#include "platform/runtime/DriveRunner.h"
#include "level/VehicleStandardInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Prefs;

namespace {

// Paths run from the root, as in "/Cars/Bus1". Most callers use the result directly, so the path
// has to exist in the scene.
Object* at(testsupport::TestWorld& w, const std::string& path) { return w.engine().findPath(path); }

// The bus number counts from 1, while the children of "/Cars" count from 0: bus 3 is child 2.
struct StartCase {
    int mode, bus;
    const char* content;  // the one active level content
    const char* start;    // its start pose
};
class LevelSceneStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(LevelSceneStartTest, ActivatesTheChosenLevelAndBusOnItsStartPose) {
    testsupport::TestWorld world;
    Prefs::setInt("SelectedMode", GetParam().mode);
    Prefs::setInt("SelectedBus", GetParam().bus);
    ASSERT_TRUE(world.scenes().loadScene("MYgameplay")) << testing::PrintToString(world.errors());
    // Two short frames let the level set itself up before the checks. The bus may shift a little
    // in them, so x and z get a tolerance of 0.2, and height is not compared.
    world.frames(2, 0.02);
    Object* cars = at(world, "/Cars");
    for (size_t i = 0; i < cars->childCount(); ++i)
        EXPECT_EQ(cars->child(i)->activeSelf(), static_cast<int>(i) == GetParam().bus - 1) << i;
    Object* bus = cars->child(GetParam().bus - 1);
    glm::vec3 start = at(world, GetParam().start)->transform().position();
    EXPECT_NEAR(bus->transform().position().z, start.z, 0.2);
    EXPECT_NEAR(bus->transform().position().x, start.x, 0.2);
    for (const char* mode : {"/levels_/Mode2", "/levels_/Mode3", "/levels_/Mode4"}) {
        // A prefix test: "/levels_/Mode2/Level1" begins with "/levels_/Mode2", so that mode's root
        // must be active and the other two inactive.
        bool chosen = std::string(GetParam().content).rfind(mode, 0) == 0;
        EXPECT_EQ(at(world, mode)->activeSelf(), chosen) << mode;
    }
    EXPECT_TRUE(at(world, GetParam().content)->activeInHierarchy());
    auto* camera = engine::findFirst<engine::FollowCamera>();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->target);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelSceneStartTest,
                         testing::Values(StartCase{2, 3, "/levels_/Mode2/Level1", "/position_/Mode2/Level1"},
                                         StartCase{3, 1, "/levels_/Mode3/Level1", "/position_/Mode3/Level1"},
                                         StartCase{4, 7, "/levels_/Mode4/Level1", "/position_/Mode4/Level1"}));

TEST(LevelScene, TheHudsPedalReachesOnlyTheDrivenBus) {
    testsupport::TestWorld world;
    Prefs::setInt("SelectedMode", 2);
    Prefs::setInt("SelectedBus", 3);
    ASSERT_TRUE(world.scenes().loadScene("MYgameplay"));
    world.frames(2, 0.02);
    // Marks the end of the log so far, so that a "0" logged while the scene was loading is not
    // counted. Exactly one new "0" may follow the pedal call.
    size_t before = world.lines().size();
    at(world, "/Cars")->component<BusInputRelay>()->SetRaceInput(1);
    auto lines = world.lines();
    EXPECT_EQ(std::count(lines.begin() + static_cast<long>(before), lines.end(), "0"), 1);
    Object* cars = at(world, "/Cars");
    // Bus 3 sits at index 2 and takes the input 1; the other buses must stay at 0.
    for (size_t i = 0; i < cars->childCount(); ++i)
        EXPECT_FLOAT_EQ(cars->child(i)->component<VehicleStandardInput>()->MyRaceInput, i == 2 ? 1.f : 0.f) << i;
}

// The speedometer follows the bus: after 3 s on the accelerator its number is
// the whole part of three times "BusSpeed", and the needle turns with it.
TEST(LevelScene, TheSpeedometerShowsTheBusSpeed) {
    testsupport::TestWorld world;
    engine::DriveRunner runner(*world.runtime);
    auto script = engine::DriveScript::parse(
        "set int SelectedMode 3\nscene MYgameplay\nwait 1\npress /HUD/Accelerator\nwait 3");
    ASSERT_TRUE(std::holds_alternative<engine::DriveScript>(script));
    engine::DriveResult r = runner.run(std::get<engine::DriveScript>(script));
    ASSERT_EQ(r.outcome, engine::DriveResult::Outcome::Passed) << r.report();
    float busSpeed = Prefs::getFloat("BusSpeed");
    // Makes sure the bus is really moving, as a meter stuck at zero could otherwise pass.
    ASSERT_GT(busSpeed, 3.f);
    auto* meter = at(world, "/HUD/SpeedMeter")->component<SpeedMeter>();
    ASSERT_TRUE(meter);
    // The cast cuts the fraction off: a speed of 5.5 gives 16.5 and shows "16".
    EXPECT_EQ(meter->busSpeedText->text, std::to_string(static_cast<int>(busSpeed * 3)));
    // The needle turns by -80 degrees per 100 shown, and the angle is compared on the 0 to 360
    // side. A speed of 10 shows 30, turns it by -24 and reads 336.
    EXPECT_NEAR(meter->needle->transform().localEulerAngles().z, 360 + busSpeed * 3 / 100 * -80, 0.5);
}

// The edges of the map hold a bus driven flat out with nitro into the end of the town.
TEST(LevelScene, ABusDrivenFlatOutStaysOnTheMap) {
    testsupport::TestWorld world;
    Prefs::setInt("SelectedMode", 1);
    ASSERT_TRUE(world.scenes().loadScene("CityStuntMode"));
    world.frames(30, 1.0 / 60);
    // Holds full throttle through the axis override until nullopt removes it again below.
    engine::Input::current().setAxisOverride("Vertical", 1.f);
    GameplayScript::instance->NitroButtonClickedDown();
    // 2400 frames, or 40 s of driving, enough to reach the far edge. The last check, z above 300,
    // keeps a bus that never got there from passing.
    world.frames(60 * 40, 1.0 / 60);
    engine::Input::current().setAxisOverride("Vertical", std::nullopt);
    glm::vec3 p = at(world, "/Cars/Bus1")->transform().position();
    EXPECT_LT(std::abs(p.x), 349.f);
    EXPECT_LT(std::abs(p.z), 349.f);
    EXPECT_GT(p.y, -1.f);
    EXPECT_GT(p.z, 300.f);  // it did reach the far edge
}

// No preference is set, so this covers the defaults: the first bus is active and none of the three
// level modes is.
TEST(LevelScene, FreshStoreSelectsNoLevelAndDrivesBusOne) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadScene("MYgameplay"));
    world.frames(2, 0.02);
    EXPECT_TRUE(at(world, "/Cars/Bus1")->activeSelf());
    for (const char* mode : {"/levels_/Mode2", "/levels_/Mode3", "/levels_/Mode4"})
        EXPECT_FALSE(at(world, mode)->activeSelf());
}

TEST(LevelScene, FreeModeSceneLoadsAndStartsPlay) {
    testsupport::TestWorld world;
    Prefs::setInt("SelectedMode", 1);
    ASSERT_TRUE(world.scenes().loadScene("CityStuntMode")) << testing::PrintToString(world.errors());
    // 0.4 s of play without any input must be enough for the game to count as started.
    world.frames(20, 0.02);
    EXPECT_TRUE(GameplayScript::isGameStarted);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

}  // namespace
