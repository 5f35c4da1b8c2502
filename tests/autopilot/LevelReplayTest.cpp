// Each level of mode 2, the on-foot levels of mode 3 and the stunt courses of
// mode 4 that turn and give nitro, in the shipped scene: the autopilot's
// recorded win (pedal, steering, taps, the walking stick and the nitro button
// held), replayed without the autopilot, wins the same reward.
#include <gtest/gtest.h>

#include "autopilot/AutopilotRun.h"
#include "autopilot/InputRecording.h"
#include "autopilot/InputReplay.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

namespace {

struct LevelCase {
    int mode;
    int level;  // index in the mode's list
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "mode " << c.mode << " level " << c.level + 1; }

bool startLevel(testsupport::TestWorld& world, LevelCase c) {
    engine::Time::setTimeScale(1);
    engine::Prefs::setInt("SelectedMode", c.mode);
    engine::Prefs::setInt(c.mode == 2 ? "CurrentLevel" : c.mode == 3 ? "CurrentLevel_1" : "CurrentLevel_2", c.level);
    engine::Prefs::setInt("SelectedBus", 1);
    if (!world.scenes().loadScene("MYgameplay")) return false;
    world.frames(1, AutopilotRun::frameTime);
    return true;
}

class LevelReplayTest : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelReplayTest, TheRecordedWinReplaysToTheSameReward) {
    testsupport::TempDir dir;
    std::filesystem::path record = dir.path / "win.txt";
    int reward = (GetParam().level + 1) * 2000;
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
    if (GetParam().mode == 3) {
        bool walked = false;
        for (const auto& e : recording.entries()) walked = walked || e.kind == InputRecording::Kind::Walk;
        EXPECT_TRUE(walked) << "the walking stick was recorded";
    }
    if (GetParam().mode == 4) {
        bool pressed = false;
        for (const auto& e : recording.entries()) pressed = pressed || e.kind == InputRecording::Kind::Press;
        EXPECT_TRUE(pressed) << "the nitro button was held on the run-up to the long jump";
    }
    testsupport::TestWorld world;
    ASSERT_TRUE(startLevel(world, GetParam()));
    InputReplay replay(recording);
    EXPECT_EQ(replay.run(*world.runtime, 60 * 60), "won");
    EXPECT_EQ(engine::Prefs::getInt("UserCash"), reward);
}

std::vector<LevelCase> modeLevels(int mode, std::initializer_list<int> levels) {
    std::vector<LevelCase> out;
    for (int level : levels) out.push_back({mode, level});
    return out;
}
std::string levelName(const testing::TestParamInfo<LevelCase>& i) { return "Level" + std::to_string(i.param.level + 1); }

INSTANTIATE_TEST_SUITE_P(Mode2, LevelReplayTest, testing::ValuesIn(modeLevels(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), levelName);
// The hotel: both walks, the hand-over and the final bay.
INSTANTIATE_TEST_SUITE_P(Mode3, LevelReplayTest, testing::ValuesIn(modeLevels(3, {1})), levelName);
// Turns, nitro pickups and the long jumps.
INSTANTIATE_TEST_SUITE_P(Mode4, LevelReplayTest, testing::ValuesIn(modeLevels(4, {18, 20})), levelName);

}  // namespace
