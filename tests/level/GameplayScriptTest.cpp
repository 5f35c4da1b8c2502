// The level controller: start, briefing, timer and its end by time, reward,
// control schemes, the free-mode countdown, restarts and pauses.
#include <gtest/gtest.h>

#include <climits>

#include "LevelFixture.h"
#include "platform/audio/Audio.h"
#include "state/PrefKeys.h"

using engine::Prefs;

namespace {

// Apart from the clock's text cases, these tests play short levels on a LevelFixture and check
// what the controller leaves in its static flags, the HUD objects and the stored preferences. A
// test builds the fixture with a mode and sometimes a time limit, stores the preferences its call
// will read, then steps the world in frames or calls a controller method directly. Play starts
// only after a 0.25 s briefing, so tests that need the running clock step at least three 0.1 s
// frames first. Checks stand a little before or after the moment they are about, which leaves room
// for rounding in the summed frame times.
struct TimeCase {
    float seconds;
    const char* text;
};
class ToMinuteSecondsTest : public testing::TestWithParam<TimeCase> {};
TEST_P(ToMinuteSecondsTest, TruncatesToWholeSeconds) {
    EXPECT_EQ(GameplayScript::ToMinuteSeconds(GetParam().seconds), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Texts, ToMinuteSecondsTest,
                         testing::Values(TimeCase{65.7f, "1 : 05"}, TimeCase{600, "10 : 00"}, TimeCase{0.4f, "0 : 00"},
                                         TimeCase{89.99f, "1 : 29"}, TimeCase{9.5f, "0 : 09"}, TimeCase{70, "1 : 10"}));

TEST(LevelStart, BriefingStartsPlayAfterAQuarterSecond) {
    LevelFixture f(2);
    f.world.frames(1, 0.1);
    EXPECT_FALSE(GameplayScript::isGameStarted);
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{false, false, false, false}));
    f.world.frames(2, 0.1);  // 0.3 s
    EXPECT_TRUE(GameplayScript::isGameStarted);
    EXPECT_TRUE(f.level->check);
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(f.nitro->activeSelf());
}

TEST(LevelStart, PausedBeforeTheQuarterSecondStartsOnlyWhenTimeRuns) {
    LevelFixture f(2);
    f.world.frames(1, 0.1);
    engine::Time::setTimeScale(0);
    f.world.frames(20, 0.1);
    EXPECT_FALSE(GameplayScript::isGameStarted);
    engine::Time::setTimeScale(1);
    f.world.frames(2, 0.1);
    EXPECT_TRUE(GameplayScript::isGameStarted);
}

struct ModeCase {
    int mode;
    bool lostOnTime;
};
class EndByTimeTest : public testing::TestWithParam<ModeCase> {};
TEST_P(EndByTimeTest, OnlyModeTwoIsLostWhenTheTimeRunsOut) {
    // The limit is 2 s. Play starts in the third frame, so the fourth is the first one counted and
    // leaves 1.9 s, shown as "0 : 01". The 30 frames after that outlast the rest, and the clock
    // must stop at zero rather than go negative.
    LevelFixture f(GetParam().mode, 2);
    f.world.frames(4, 0.1);  // play starts at 0.25 s; the count from the next frame
    EXPECT_EQ(f.timeText(), "0 : 01");
    f.world.frames(30, 0.1);
    EXPECT_EQ(f.failDialog->activeSelf(), GetParam().lostOnTime);
    EXPECT_EQ(GameplayScript::isGameComplete, GetParam().lostOnTime);
    EXPECT_EQ(f.timeText(), "0 : 00");
    // In the other modes the level stays open at zero and can still be won.
    if (!GetParam().lostOnTime) {
        f.level->ShowGameComplete();
        EXPECT_TRUE(GameplayScript::isGameComplete);
    }
}
INSTANTIATE_TEST_SUITE_P(Modes, EndByTimeTest,
                         testing::Values(ModeCase{2, true}, ModeCase{3, false}, ModeCase{4, false}, ModeCase{1, false}));

TEST(LevelTimer, PauseFlagStopsTheCountAndResumeContinues) {
    LevelFixture f(2, 90);
    f.world.frames(3, 0.1);
    // 824 frames take 82.4 s off the 90, which leaves 7.6 s. The 5 s under the pause flag must not
    // count, so 0.7 s more gives 6.9 s; a clock that ran on through the pause would show "0 : 01".
    f.world.frames(824, 0.1);  // about 7 s left
    std::string before = f.timeText();
    EXPECT_EQ(before, "0 : 07");
    PauseMenuScript::isGamePaused = true;
    f.world.frames(50, 0.1);
    EXPECT_EQ(f.timeText(), before);
    EXPECT_FALSE(f.failDialog->activeSelf());
    PauseMenuScript::isGamePaused = false;
    f.world.frames(7, 0.1);
    EXPECT_EQ(f.timeText(), "0 : 06");
}

struct RewardCase {
    const char* name;
    int mode;
    // Zero-based: index 4 is level 5, which pays 5 * 2000 = 10000.
    int levelIndex;
    int cash, totalLevels;
    // The total grows by one only when the level just won is the last one counted: level 5 of 5
    // makes 6, but level 1 of 2 leaves 2. Cash stops at INT_MAX, and so does the level number:
    // index INT_MAX pays 2147483647 * 2000 = 4294967294000.
    int wantCash, wantTotal;
    const char* rewardText;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
class RewardTest : public testing::TestWithParam<RewardCase> {};
TEST_P(RewardTest, PaysLevelNumberTimesTwoThousandAtOnce) {
    const RewardCase& c = GetParam();
    LevelFixture f(c.mode);
    if (auto key = PrefKeys::levelKeyForMode(c.mode)) Prefs::setInt(*key, c.levelIndex);
    Prefs::setInt("UserCash", c.cash);
    // A 0 in the case leaves the key unstored, so the level starts from the default total of 1.
    if (c.totalLevels) Prefs::setInt("totalLevels", c.totalLevels);
    f.world.frames(3, 0.1);
    // No frame runs between this call and the checks, so the reward has to be stored inside the
    // call itself.
    f.level->ShowGameComplete();
    EXPECT_EQ(Prefs::getInt("UserCash"), c.wantCash);
    EXPECT_EQ(Prefs::getInt("totalLevels", 1), c.wantTotal);
    EXPECT_EQ(f.level->RewardText->text, c.rewardText);
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{false, false, false, false}));
}
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardTest,
    testing::Values(RewardCase{"Mode3Level5", 3, 4, 1000, 5, 11000, 6, "Reward: 10000"},
                    RewardCase{"Mode2FirstLevelFreshStore", 2, 0, 0, 0, 2000, 2, "Reward: 2000"},
                    RewardCase{"Mode4NotTheCounterLevel", 4, 0, 500, 2, 2500, 2, "Reward: 2000"},
                    RewardCase{"Mode1PaysNothing", 1, 0, 700, 0, 700, 1, "Reward: 0"},
                    RewardCase{"HugeLevelKeyKeepsTheBalanceInRange", 2, 2000000000, 100, 0, INT_MAX, 1,
                               "Reward: 4000000002000"},
                    RewardCase{"TopLevelKeyStaysInRange", 3, INT_MAX, 0, INT_MAX, INT_MAX, INT_MAX,
                               "Reward: 4294967294000"}),
    [](const testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

TEST(LevelWon, RatingPromptUntilTheStoreLinkWasFollowed) {
    {
        // The inner scope tears this level down before the second one is built.
        LevelFixture f(2);
        f.level->ShowGameComplete();
        EXPECT_TRUE(f.rateUs->activeSelf());
        EXPECT_FALSE(f.completeDialog->activeSelf());
    }
    LevelFixture f(2);
    Prefs::setInt("rate_pressed", 1);
    f.level->ShowGameComplete();
    EXPECT_FALSE(f.rateUs->activeSelf());
    EXPECT_TRUE(f.completeDialog->activeSelf());
}

TEST(LevelWon, DelayedEndingsComeAfterOneAndAHalfSeconds) {
    LevelFixture f(2);
    f.level->ShowAdGamefail();
    // 1.4 s is still too early; two more frames make 1.6 s, past the delay.
    f.world.frames(14, 0.1);
    EXPECT_FALSE(f.failDialog->activeSelf());
    f.world.frames(2, 0.1);
    EXPECT_TRUE(f.failDialog->activeSelf());
}

struct ControlsCase {
    int controls;  // 0: not stored
    std::vector<bool> shown;
};
class ControlSchemeTest : public testing::TestWithParam<ControlsCase> {};
// With nothing stored the scheme is the same as 2. Scheme 1 swaps the first two buttons for the
// third, and an unknown value such as 7 shows all four.
TEST_P(ControlSchemeTest, ShowsTheStoredScheme) {
    LevelFixture f(3, 90, false);
    if (GetParam().controls) Prefs::setInt("Controls", GetParam().controls);
    f.level->ShowGameButtons();
    EXPECT_EQ(f.shownButtons(), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Schemes, ControlSchemeTest,
                         testing::Values(ControlsCase{0, {true, true, false, true}},
                                         ControlsCase{1, {false, false, true, true}},
                                         ControlsCase{2, {true, true, false, true}},
                                         ControlsCase{7, {true, true, true, true}}));

TEST(FreeMode, CountdownPanelAfterOneResume) {
    LevelFixture f(1, 60);
    f.world.frames(3, 0.1);
    f.world.frames(560, 0.1);  // 4 s left, but isfreemode is still false
    EXPECT_FALSE(f.adpanel->activeSelf());
    // Resuming starts the 60 s over, but the free-mode flag turns true only after a wait, here
    // within 2.1 s. Until then the countdown panel stays away, even with 4 s left.
    f.level->resumefreemode();
    EXPECT_FALSE(Forfreemodetiming::isfreemode);
    f.world.frames(21, 0.1);
    EXPECT_TRUE(Forfreemodetiming::isfreemode);
    f.world.frames(520, 0.1);  // 60 - 54.1 s: 5.9 s left
    EXPECT_FALSE(f.adpanel->activeSelf());
    f.world.frames(10, 0.1);  // 4.9 s left
    EXPECT_TRUE(f.adpanel->activeSelf());
    // Unlike the level clock, this text does not cut the fraction: 4.9 s reads as 5 and 3.9 s as
    // 4.
    EXPECT_EQ(f.adtext->text, "Showing Ads in: 5 seconds");
    f.world.frames(10, 0.1);
    EXPECT_EQ(f.adtext->text, "Showing Ads in: 4 seconds");
    // These 10 s run past zero: in mode 1 the panel stays up and the level is not lost.
    f.world.frames(100, 0.1);
    EXPECT_TRUE(f.adpanel->activeSelf());
    EXPECT_FALSE(f.failDialog->activeSelf());
}

TEST(Pause, PauseEntriesStopAndSlowTime) {
    LevelFixture f(2);
    f.world.frames(3, 0.1);
    f.level->beforepause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Audio::globalVolume(), 0.f);
    f.level->pausebuttonclicked();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // The pause button stops play through the time scale alone and leaves this flag unset.
    EXPECT_FALSE(PauseMenuScript::isGamePaused);
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{false, false, false, false}));
    // The volume is global, so it goes back to full for the tests that run later.
    engine::Audio::setGlobalVolume(1);
}

TEST(Quit, StoresZeroUnderTheOutcomeKeys) {
    LevelFixture f(2);
    // An old value shows that quitting overwrites the key. The -1 defaults below tell a stored 0
    // from a missing key.
    Prefs::setInt("issuccess", 5);
    f.world.frames(1);
    f.world.runtime->quit();
    EXPECT_EQ(Prefs::getInt("issuccess", -1), 0);
    EXPECT_EQ(Prefs::getInt("isfail", -1), 0);
}

}  // namespace
