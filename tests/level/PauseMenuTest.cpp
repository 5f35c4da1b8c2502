// The pause menu: the control-scheme ticks, switching the scheme while
// paused, Resume's shrink in real time under a stopped clock, restart and
// home, and the half-speed test behaviour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/slowmotiontest.h"

using engine::Object;
using engine::Prefs;

namespace {

// Adds a pause menu to the level and hands it the level's own left, right and wheel objects, so a
// scheme change made in the menu can be read through shownButtons().
struct PauseFixture : LevelFixture {
    PauseMenuScript* menu = nullptr;
    Object *panel = nullptr, *buttonsTick = nullptr, *steeringTick = nullptr, *meter = nullptr,
           *timebar = nullptr;

    explicit PauseFixture(int mode, bool panelShown = false) : LevelFixture(mode) {
        // Neither this object nor the timebar is assigned to a field, so keep their names as they
        // are.
        meter = Object::create("Meter");
        timebar = Object::create("timebar");
        panel = Object::create("PausePanel");
        panel->setActive(false);
        buttonsTick = Object::create("ButtonsTick", panel);
        steeringTick = Object::create("SteeringTick", panel);
        menu = panel->addComponent<PauseMenuScript>();
        menu->PauseDialog = panel;
        menu->buttonsTick = buttonsTick;
        menu->steeringTick = steeringTick;
        menu->LeftButton = buttons[0];
        menu->RightButton = buttons[1];
        menu->Steering = buttons[2];
        // Activated after the wiring. The menu reads "Controls" when it starts, in the first
        // frame, so a test can still store the scheme after the constructor returns.
        if (panelShown) panel->setActive(true);
    }
};

// With nothing stored the buttons tick shows, as for scheme 2, yet the log says "0". The unknown
// scheme 7 leaves both ticks on, which is how they were created.
struct TickCase {
    int controls;  // 0: not stored
    bool buttonsTick, steeringTick;
    const char* logged;
};
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << "Controls " << c.controls;
}
class PauseTicksTest : public testing::TestWithParam<TickCase> {};
TEST_P(PauseTicksTest, FollowTheStoredScheme) {
    PauseFixture f(3, true);
    if (GetParam().controls)
        Prefs::setInt("Controls", GetParam().controls);  // read when the menu starts
    f.world.frames(1);
    EXPECT_EQ(f.buttonsTick->activeSelf(), GetParam().buttonsTick);
    EXPECT_EQ(f.steeringTick->activeSelf(), GetParam().steeringTick);
    EXPECT_THAT(f.world.lines(), testing::Contains(GetParam().logged));
}
INSTANTIATE_TEST_SUITE_P(Schemes, PauseTicksTest,
                         testing::Values(TickCase{0, true, false, "0"},
                                         TickCase{1, false, true, "1"},
                                         TickCase{2, true, false, "2"},
                                         TickCase{7, true, true, "7"}));

TEST(PauseMenu, SteeringChosenWhilePausedShowsAtOnceAndAfterResume) {
    PauseFixture f(2);
    f.world.frames(3);  // play has started: the buttons scheme
    f.menu->PauseButtonClicked();
    EXPECT_TRUE(PauseMenuScript::isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(f.panel->activeSelf());
    f.menu->SteeringOptionClicked();
    // Checked without running a frame: the switch must show at once although the clock is stopped.
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(f.steeringTick->activeSelf());
    EXPECT_FALSE(f.buttonsTick->activeSelf());
    EXPECT_EQ(Prefs::getInt("Controls"), 1);
    // Hides the controls first, so the next check proves that Resume itself brings them back in
    // the chosen scheme.
    f.level->HideGameButtons();
    f.menu->ResumeButtonClicked();
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{false, false, true, true}));
    EXPECT_FALSE(PauseMenuScript::isGamePaused);
    f.menu->ButtonsOptionClicked();
    EXPECT_EQ(f.shownButtons(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Prefs::getInt("Controls"), 2);
}

// The panel is still shrinking after 0.4 s of frames and gone after 0.7 s, with "off" logged only
// then. Its scale must be back at 1 by the end, or the next pause would open a shrunken panel. The
// z scale stays at 1 while x shrinks.
TEST(PauseMenu, ResumeShrinksThePanelInRealTimeThenSwitchesItOff) {
    PauseFixture f(2);
    f.world.frames(3);
    f.menu->PauseButtonClicked();
    f.world.frames(2);
    f.menu->ResumeButtonClicked();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    engine::Time::setTimeScale(0);  // the shrink ignores the clock
    f.world.frames(4, 0.1);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_LT(f.panel->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(f.panel->transform().localScale().z, 1.f);
    EXPECT_THAT(f.world.lines(), testing::Not(testing::Contains("off")));
    f.world.frames(3, 0.1);
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_THAT(f.world.lines(), testing::Contains("off"));
    EXPECT_FLOAT_EQ(f.panel->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(f.panel->transform().localScale().y, 1.f);
}

TEST(PauseMenu, ResumeHidesTheMeterAndInModeOneTheTimebar) {
    for (int mode : {1, 2}) {
        PauseFixture f(mode);
        f.world.frames(3);
        // Switched on so that Resume has something to hide. The timebar is active from its
        // creation and must go in mode 1 but stay in mode 2.
        f.meter->setActive(true);
        f.menu->PauseButtonClicked();
        f.menu->ResumeButtonClicked();
        EXPECT_FALSE(f.meter->activeSelf()) << mode;
        EXPECT_EQ(f.timebar->activeSelf(), mode != 1) << mode;
    }
}

TEST(PauseMenu, RestartReachesTheLevelSceneAfterOnePointTwoSeconds) {
    PauseFixture f(2);
    f.world.frames(3);
    f.menu->PauseButtonClicked();
    f.menu->RestartButtonClicked();
    EXPECT_FALSE(PauseMenuScript::isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // 1.1 s, just short of the delay; the two frames after it bring the total to 1.3 s, by when
    // the scene must have changed.
    f.world.frames(11, 0.1);
    EXPECT_NE(f.world.scenes().activeSceneName(), "MYgameplay");
    f.world.frames(2, 0.1);
    EXPECT_EQ(f.world.scenes().activeSceneName(), "MYgameplay");
}

// Home has to clear the static pause flag and restore the time scale as well as load the menu,
// since neither belongs to the scene being left.
TEST(PauseMenu, HomeGoesToTheMainMenu) {
    PauseFixture f(2);
    f.world.frames(3);
    f.menu->PauseButtonClicked();
    f.menu->HomeButtonClicked();
    EXPECT_FALSE(PauseMenuScript::isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    f.world.frames(20);
    EXPECT_EQ(f.world.scenes().activeSceneName(), "MainMenu");
    EXPECT_TRUE(f.world.errors().empty()) << testing::PrintToString(f.world.errors());
}

// The first frame turns 0.2 into 0.5. After that a stopped clock stays at 0, so a pause is not
// undone, while a return to 1 becomes 0.5 within one frame.
TEST(SlowMotionTest, HalvesEveryReturnToFullSpeed) {
    testsupport::TestWorld world;
    engine::Time::setTimeScale(0.2f);
    Object::create("Slow")->addComponent<slowmotiontest>();
    world.frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    engine::Time::setTimeScale(0);
    world.frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    engine::Time::setTimeScale(1);
    world.frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Puts back normal speed, as the time scale is shared state.
    engine::Time::setTimeScale(1);
}

}  // namespace
