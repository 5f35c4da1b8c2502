// Each level of mode 2 in the shipped scene: the autopilot's recorded win,
// replayed without the autopilot, wins the same reward.
#include <gtest/gtest.h>

#include "autopilot/AutopilotRun.h"
#include "autopilot/InputRecording.h"
#include "autopilot/InputReplay.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

namespace {

bool startLevel(testsupport::TestWorld& world, int level) {
    engine::Time::setTimeScale(1);
    engine::Prefs::setInt("SelectedMode", 2);
    engine::Prefs::setInt("CurrentLevel", level);
    engine::Prefs::setInt("SelectedBus", 1);
    if (!world.scenes().loadScene("MYgameplay")) return false;
    world.frames(1, AutopilotRun::frameTime);
    return true;
}

class LevelReplayTest : public testing::TestWithParam<int> {};

TEST_P(LevelReplayTest, TheRecordedWinReplaysToTheSameReward) {
    testsupport::TempDir dir;
    std::filesystem::path record = dir.path / "win.txt";
    int reward = (GetParam() + 1) * 2000;
    {
        testsupport::TestWorld world;
        ASSERT_TRUE(startLevel(world, GetParam()));
        AutopilotResult r = AutopilotRun::run(*world.runtime, 600, record);
        ASSERT_TRUE(r.won) << r.message;
        EXPECT_EQ(engine::Prefs::getInt("UserCash"), reward);
    }
    InputRecording recording;
    std::string error;
    ASSERT_TRUE(recording.load(record, error)) << error;
    testsupport::TestWorld world;
    ASSERT_TRUE(startLevel(world, GetParam()));
    InputReplay replay(recording);
    EXPECT_EQ(replay.run(*world.runtime, 60 * 60), "won");
    EXPECT_EQ(engine::Prefs::getInt("UserCash"), reward);
}

INSTANTIATE_TEST_SUITE_P(Mode2, LevelReplayTest, testing::Range(0, 11),
                         [](const testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param + 1); });

}  // namespace
