// The screens' motion on a fixture scene: the folding menu and the pop-ins in
// real time, the pulse and the preview wave in game time, the continue
// button's real-time wait, the named animations and the visibility and music rules.
#include <gtest/gtest.h>

#include "menus/MainMenuScriptNew.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/anim_start.h"
#include "ui/free_anim_active.h"
#include "ui/kinetta_previe_btn.h"
#include "ui/kinetta_slider.h"

using engine::Object;

namespace {

struct MotionScene {
    testsupport::TestWorld world;
    explicit MotionScene(float timeScale = 1) {
        EXPECT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "ui/motion.json"))
            << testing::PrintToString(world.errors());
        world.frames(1, 0.05);
        engine::Time::setTimeScale(timeScale);
    }
    ~MotionScene() { engine::Time::setTimeScale(1); }
    static Object* ui(const char* path) { return engine::find("Canvas")->descendant(path); }
    static glm::vec3 scale(const char* path) { return ui(path)->transform().localScale(); }
    static bool shown(const char* path) { return ui(path)->activeSelf(); }
    static bool clicking() { return engine::find("click")->component<engine::AudioSource>()->isPlaying(); }
    // Runs whole 0.05 s frames up to `seconds` after the call.
    void until(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / 0.05)) - done_;
        world.frames(frames, 0.05);
        done_ += frames;
    }
    void restartClock() { done_ = 0; }

private:
    int done_ = 0;
};

struct FoldSample {
    double t;
    float slider, privacy, rateus;  // slider: y; buttons: x and y
};
void expectFold(MotionScene& s, const std::vector<FoldSample>& samples) {
    for (const auto& e : samples) {
        s.until(e.t);
        SCOPED_TRACE(testing::Message() << "t = " << e.t);
        EXPECT_NEAR(s.scale("Slider").y, e.slider, 0.03f);
        EXPECT_FLOAT_EQ(s.scale("Slider").x, 1);
        EXPECT_NEAR(s.scale("Slider/Privacy").x, e.privacy, 0.03f);
        EXPECT_NEAR(s.scale("Slider/Privacy").y, e.privacy, 0.03f);
        EXPECT_NEAR(s.scale("Slider/RateUs").x, e.rateus, 0.03f);
    }
}

// Out-bounce at half time is 0.765625 of the way.
TEST(FoldingMenu, UnfoldsAndFoldsInOrderWhilePaused) {
    MotionScene s(0);
    auto* menu = engine::findFirst<kinetta_slider>();
    menu->up_();
    EXPECT_TRUE(s.shown("Down"));
    EXPECT_FALSE(s.shown("Up"));
    expectFold(s, {{0.15, 0.5f, 0, 0}, {0.3, 1, 0, 0}, {0.45, 1, 0.766f, 0}, {0.75, 1, 1, 0.766f}, {1.0, 1, 1, 1}});
    s.restartClock();
    menu->down_();
    EXPECT_TRUE(s.shown("Up"));
    EXPECT_FALSE(s.shown("Down"));
    expectFold(s, {{0.15, 1, 1, 0.234f}, {0.45, 1, 0.234f, 0}, {0.75, 0.5f, 0, 0}, {1.0, 0, 0, 0}});
}

TEST(FoldingMenu, AnimatedAlternativeDrivesTheNewSlider) {
    MotionScene s;
    auto* menu = engine::findFirst<kinetta_slider>();
    auto* animator = s.ui("NewSlider")->component<engine::Animator>();
    menu->up_func();
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(s.shown("Down"));
    EXPECT_FALSE(s.shown("Up"));
    s.until(1.0);
    EXPECT_EQ(animator->currentState(), "Unfold");
    menu->down_func();
    EXPECT_TRUE(animator->getBool("reverse"));
    EXPECT_TRUE(s.shown("Up"));
    EXPECT_FALSE(s.shown("Down"));
    s.until(1.2);
    EXPECT_EQ(animator->currentState(), "Fold");
}

TEST(PopIn, GrowsFromNothingInRealTimeEachTimeItIsShownAndCallsItsSound) {
    MotionScene s(0);
    Object* popup = s.ui("Popup");
    popup->setActive(true);
    EXPECT_FLOAT_EQ(s.scale("Popup").x, 0);
    s.until(0.2);
    EXPECT_NEAR(s.scale("Popup").x, 0.75f, 0.02f);
    EXPECT_NEAR(s.scale("Popup").y, 0.75f, 0.02f);
    EXPECT_FALSE(s.clicking());
    s.until(0.45);
    EXPECT_FLOAT_EQ(s.scale("Popup").x, 1.5f);
    EXPECT_TRUE(s.clicking());  // the completion call
    popup->setActive(false);
    popup->setActive(true);
    EXPECT_FLOAT_EQ(s.scale("Popup").x, 0);
    s.until(1.0);
    EXPECT_FLOAT_EQ(s.scale("Popup").y, 1.5f);
}

struct PulseCase {
    float timeScale;
    float atHalf, atOne;  // scale after 0.5 s and 1 s of real time
};
class PulseTest : public testing::TestWithParam<PulseCase> {};
TEST_P(PulseTest, PingPongsToOnePointTwoInGameTime) {
    MotionScene s(GetParam().timeScale);
    float start = s.scale("Play").x;
    s.until(0.5);
    EXPECT_NEAR(s.scale("Play").x, GetParam().atHalf, 0.02f);
    s.until(1.0);
    EXPECT_NEAR(s.scale("Play").y, GetParam().atOne, 0.02f);
    EXPECT_LT(start, 1.01f);
}
INSTANTIATE_TEST_SUITE_P(Scales, PulseTest, testing::Values(PulseCase{1, 1.2f, 1}, PulseCase{0, 1, 1}));

TEST(PreviewWave, ButtonsLeaveOneEveryTenthAndReturn) {
    MotionScene s;
    auto* garage = engine::findFirst<kinetta_previe_btn>();
    garage->preview();
    EXPECT_TRUE(s.shown("NoPreview"));
    EXPECT_TRUE(s.shown("Touch"));
    EXPECT_FALSE(s.shown("Preview"));
    EXPECT_FALSE(s.shown("Select"));
    EXPECT_FALSE(s.ui("Left")->component<engine::Animator>()->enabled());
    s.until(0.05);
    EXPECT_NE(s.scale("Left").x, 1);  // in-back: a little bigger first
    EXPECT_FLOAT_EQ(s.scale("Right").x, 1);
    EXPECT_FALSE(s.clicking());
    s.until(0.15);
    EXPECT_TRUE(s.clicking());
    EXPECT_NE(s.scale("Right").x, 1);
    EXPECT_FLOAT_EQ(s.scale("Back").x, 1);
    s.until(0.25);
    EXPECT_NE(s.scale("Back").x, 1);
    s.until(0.7);
    for (const char* b : {"Left", "Right", "Back"}) EXPECT_NEAR(s.scale(b).y, 0, 1e-6) << b;
    s.restartClock();
    garage->no_preview();
    EXPECT_FALSE(s.shown("NoPreview"));
    EXPECT_FALSE(s.shown("Touch"));
    EXPECT_TRUE(s.shown("Preview"));
    EXPECT_TRUE(s.ui("Left")->component<engine::Animator>()->enabled());
    s.until(0.7);
    for (const char* b : {"Right", "Back"}) EXPECT_FLOAT_EQ(s.scale(b).x, 1) << b;
    EXPECT_TRUE(s.shown("Select"));
    s.ui("Buy")->setActive(true);  // an unowned bus: Buy instead of Select, whatever the wave did
    s.until(0.75);
    EXPECT_FALSE(s.shown("Select"));
}

TEST(PreviewWave, StopsAtTimeScaleZeroAndAnEmptyListOnlySwitches) {
    MotionScene s(0);
    auto* garage = engine::findFirst<kinetta_previe_btn>();
    garage->preview();
    s.until(1.0);
    EXPECT_FLOAT_EQ(s.scale("Right").x, 1);  // the tweens run in game time
    EXPECT_FLOAT_EQ(s.scale("Back").x, 1);
    EXPECT_FALSE(s.clicking());  // nor do its waits
    engine::Time::setTimeScale(1);
    garage->buttons.clear();
    s.restartClock();
    garage->no_preview();
    s.until(0.5);
    EXPECT_TRUE(s.shown("Preview"));
    EXPECT_FALSE(s.shown("Touch"));
}

TEST(TapToContinue, ShowsTheAdsAtOnceAndTheButtonAfterTwoRealSeconds) {
    MotionScene s(0);
    s.ui("Tap")->setActive(true);
    EXPECT_TRUE(s.shown("AdIcon"));
    EXPECT_TRUE(s.shown("Native"));
    EXPECT_FALSE(s.shown("Wait"));
    s.until(1.9);
    EXPECT_FALSE(s.shown("Continue"));
    EXPECT_FALSE(s.shown("Hand"));
    s.until(2.05);
    EXPECT_TRUE(s.shown("Continue"));
    EXPECT_TRUE(s.shown("Hand"));
}

TEST(NamedAnimations, PressPlaysTheNamedStateAndSwitchesTheOtherAnimatorOn) {
    MotionScene s;
    auto* badge = s.ui("Badge")->component<engine::Animator>();
    EXPECT_EQ(badge->currentState(), "free mode anim");
    s.ui("Badge")->component<anim_start>()->anim_start_();
    EXPECT_TRUE(s.ui("NewSlider")->component<engine::Animator>()->enabled());
    s.until(0.05);
    EXPECT_EQ(badge->currentState(), "free mode anim after");
    badge->play("free mode anim");
    s.ui("Badge")->component<free_anim_active>()->stop_anim();
    s.until(0.1);
    EXPECT_EQ(badge->currentState(), "free mode anim after");
}

TEST(VisibilityRules, MusicFollowsTheSwitchAndThePaletteShowsWhenNothingCoversIt) {
    MotionScene s;
    auto* music = s.ui("Music")->component<engine::AudioSource>();
    EXPECT_TRUE(music->enabled());
    MainMenuScriptNew::bg_sound_ = false;
    s.until(0.05);
    EXPECT_FALSE(music->enabled());
    MainMenuScriptNew::bg_sound_ = true;
    s.until(0.1);
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying());

    EXPECT_TRUE(s.shown("Palette"));
    for (const char* cover : {"Car", "Loading1", "Loading2"}) {
        s.ui(cover)->setActive(true);
        s.until(0.15);
        EXPECT_FALSE(s.shown("Palette")) << cover;
        s.ui(cover)->setActive(false);
        s.until(0.2);
        EXPECT_TRUE(s.shown("Palette")) << cover;
        s.restartClock();
    }
}

}  // namespace
