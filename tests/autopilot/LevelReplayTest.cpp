// Each level of mode 2 and the stunt courses of mode 4 that turn and give
// nitro, in the shipped scene: the autopilot's recorded win, replayed
// without the autopilot, wins the same reward.
#include <gtest/gtest.h>

#include <vector>

#include "autopilot/AutopilotRun.h"
#include "autopilot/InputRecording.h"
#include "autopilot/InputReplay.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

namespace {

struct ReplayCase {
    int mode, level;  // level index
};

bool startLevel(testsupport::TestWorld& world, ReplayCase c) {
    engine::Time::setTimeScale(1);
    engine::Prefs::setInt("SelectedMode", c.mode);
    engine::Prefs::setInt(c.mode == 4 ? "CurrentLevel_2" : "CurrentLevel", c.level);
    engine::Prefs::setInt("SelectedBus", 1);
    if (!world.scenes().loadScene("MYgameplay")) return false;
    world.frames(1, AutopilotRun::frameTime);
    return true;
}

class LevelReplayTest : public testing::TestWithParam<ReplayCase> {};

TEST_P(LevelReplayTest, TheRecordedWinReplaysToTheSameReward) {
    testsupport::TempDir dir;
    std::filesystem::path record = dir.path / "win.txt";
    int reward = (GetParam().level + 1) * 2000;
    bool pressed = false;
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
    for (const auto& e : recording.entries()) pressed = pressed || e.kind == InputRecording::Kind::Press;
    // The stunt courses are won with the nitro button held on the run-up to the long jump.
    EXPECT_EQ(pressed, GetParam().mode == 4);
    testsupport::TestWorld world;
    ASSERT_TRUE(startLevel(world, GetParam()));
    InputReplay replay(recording);
    EXPECT_EQ(replay.run(*world.runtime, 60 * 60), "won");
    EXPECT_EQ(engine::Prefs::getInt("UserCash"), reward);
}

std::vector<ReplayCase> cases() {
    std::vector<ReplayCase> out;
    for (int level = 0; level < 11; ++level) out.push_back({2, level});
    for (int level : {18, 20}) out.push_back({4, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayTest, testing::ValuesIn(cases()), [](const testing::TestParamInfo<ReplayCase>& i) {
    return "Mode" + std::to_string(i.param.mode) + "Level" + std::to_string(i.param.level + 1);
});

}  // namespace
