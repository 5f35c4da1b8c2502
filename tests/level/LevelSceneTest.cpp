// The level scene "MYgameplay" as shipped: the chosen level's content and
// bus, its start pose, and the follow camera on it.
#include <gtest/gtest.h>

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Prefs;

namespace {

Object* at(testsupport::TestWorld& w, const std::string& path) { return w.engine().findPath(path); }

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
    world.frames(2, 0.02);
    Object* cars = at(world, "/Cars");
    for (size_t i = 0; i < cars->childCount(); ++i)
        EXPECT_EQ(cars->child(i)->activeSelf(), static_cast<int>(i) == GetParam().bus - 1) << i;
    Object* bus = cars->child(GetParam().bus - 1);
    glm::vec3 start = at(world, GetParam().start)->transform().position();
    EXPECT_NEAR(bus->transform().position().z, start.z, 0.2);
    EXPECT_NEAR(bus->transform().position().x, start.x, 0.2);
    for (const char* mode : {"/levels_/Mode2", "/levels_/Mode3", "/levels_/Mode4"}) {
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
    world.frames(20, 0.02);
    EXPECT_TRUE(GameplayScript::isGameStarted);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

}  // namespace
