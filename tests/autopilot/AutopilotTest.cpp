// The autopilot on the small course: it wins with every kind of bus, its
// recorded inputs replayed without it win the same reward, and it reports a
// failed level, a level out of time and a run that got stuck.
#include <gtest/gtest.h>

#include "../objectives/CourseFixture.h"
#include "autopilot/AutopilotRun.h"
#include "autopilot/InputRecording.h"
#include "autopilot/InputReplay.h"

namespace {

class AutopilotWinTest : public testing::TestWithParam<int> {};

TEST_P(AutopilotWinTest, WinsTheCourseAndItsRecordingReplaysToTheSameReward) {
    testsupport::TempDir dir;
    std::filesystem::path record = dir.path / "inputs.txt";
    {
        CourseFixture f(GetParam());
        ASSERT_TRUE(f.loaded);
        f.world.frames(1, AutopilotRun::frameTime);
        AutopilotResult r = AutopilotRun::run(*f.world.runtime, 120, record);
        ASSERT_TRUE(r.won) << r.message;
        EXPECT_EQ(engine::Prefs::getInt("UserCash"), 2000);
        EXPECT_LT(r.gameSeconds, 75) << "inside the level's time";
        EXPECT_TRUE(f.at("/HUD/RateUs")->activeSelf());
    }
    InputRecording recording;
    std::string error;
    ASSERT_TRUE(recording.load(record, error)) << error;
    bool tapped = false;
    for (const auto& e : recording.entries()) tapped = tapped || e.kind == InputRecording::Kind::Tap;
    EXPECT_TRUE(tapped) << "the door buttons were tapped";
    CourseFixture f(GetParam());
    ASSERT_TRUE(f.loaded);
    f.world.frames(1, AutopilotRun::frameTime);
    InputReplay replay(recording);
    // After the last input the final stop still opens its door and the passenger walks.
    EXPECT_EQ(replay.run(*f.world.runtime, 60 * 60), "won");
    EXPECT_EQ(engine::Prefs::getInt("UserCash"), 2000);
}

INSTANTIATE_TEST_SUITE_P(Buses, AutopilotWinTest, testing::Values(1, 5));

struct EndCase {
    const char* name;
    int mode;
    float timeScale;
    double seconds;
    const char* starts;  // how the message starts
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
class AutopilotEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(AutopilotEndTest, StopsAndSaysWhy) {
    const EndCase& c = GetParam();
    CourseFixture f;
    ASSERT_TRUE(f.loaded);
    engine::Prefs::setInt("SelectedMode", c.mode);
    engine::Prefs::setInt("CurrentLevel_1", 0);
    auto* level = f.at("/Level")->component<GameplayScript>();
    level->LevelTime = 4;  // before the controller starts
    if (std::string(c.name) == "failed dialog") {
        level->LevelTime = 90;
        level->callLater("ShowGameOver", 2);
    }
    f.world.frames(1, AutopilotRun::frameTime);
    engine::Time::setTimeScale(c.timeScale);
    AutopilotResult r = AutopilotRun::run(*f.world.runtime, c.seconds);
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.message.substr(0, std::string(c.starts).size()), c.starts);
    EXPECT_NE(r.message.find("bus at ("), std::string::npos) << r.message;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AutopilotEndTest,
    testing::Values(EndCase{"failed dialog", 3, 1, 60, "the level-failed dialog opened after 2"},
                    EndCase{"time out in mode 2", 2, 1, 60, "the level's time ran out after 4"},
                    EndCase{"time out in mode 3", 3, 1, 60, "the level's time ran out after 4"},
                    EndCase{"game seconds", 2, 1, 2, "no win after 2 s of game time (120 frames): "},
                    EndCase{"frames at a stopped clock", 2, 0, 1, "no win after 0 s of game time (300 frames): "}));

}  // namespace
