// The loading transition and the loading panels' counters.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "flow/LoadingScreen.h"
#include "flow/LoadingTransition.h"
#include "flow/Loadingpercentage.h"
#include "flow/Loadingscreenone.h"
#include "flow/LoadSceneButton.h"
#include "flow/ProgressSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// A throwaway data folder with two one-object scenes. "Next" stands at index 1 of the build list,
// which the BuildIndex case relies on. Declare it before the world that reads it, so the folder
// outlives that world.
struct FlowData {
    testsupport::TempDir dir;
    FlowData() {
        std::filesystem::create_directories(dir.path / "scenes");
        std::ofstream(dir.path / "scenes" / "build.json") << R"({ "scenes": ["Start", "Next"] })";
        std::ofstream(dir.path / "scenes" / "Start.json") << R"({ "objects": [ { "name": "Here" } ] })";
        std::ofstream(dir.path / "scenes" / "Next.json") << R"({ "objects": [ { "name": "There" } ] })";
    }
};

// Runs frames, giving the scene loader's thread real time, until `done` or a bound.
template <class F>
void runUntil(testsupport::TestWorld& world, F done, int maxFrames = 3000) {
    // The condition is tested before each frame, so no frame runs once it holds. The default bound
    // allows 3000 frames: 50 s of game time and at least 1.5 s of real time for the loader thread.
    // Running out of frames is not reported here, so callers check the outcome themselves
    // afterwards.
    for (int i = 0; i < maxFrames && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        world.frames(1, 1.0 / 60);
    }
}

// Gives the tests a behaviour to start the transition's routine on.
class Screen : public engine::Behaviour {
public:
    std::vector<float> fills;
    engine::Ref<engine::Object> bar;
    void onUpdate() override {
        if (bar) fills.push_back(bar->component<engine::Image>()->fillAmount());
    }
};

struct TransitionCase {
    const char* name;
    LoadingTransition::Inputs inputs;
    std::vector<std::string> firstLines;  // the log, up to the switch, without repeats of "loading done"
};
// GoogleTest finds this overload by argument lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class LoadingTransitionTest : public testing::TestWithParam<TransitionCase> {};

TEST_P(LoadingTransitionTest, HoldsTheSwitchUntilNineTenthsThenChangesScene) {
    FlowData data;
    testsupport::TestWorld world(data.dir.path);
    ASSERT_TRUE(world.scenes().loadScene("Start"));
    Object* bar = Object::create("bar");
    auto* image = bar->addComponent<engine::Image>();
    image->setFillAmount(0.5f);
    auto* screen = Object::create("Screen")->addComponent<Screen>();
    screen->bar = bar;
    // A copy, because the bar exists only inside this world while the parameter is built before
    // any test runs.
    LoadingTransition::Inputs in = GetParam().inputs;
    in.bar = bar;
    screen->startRoutine(LoadingTransition::run(in));
    runUntil(world, [&] { return world.scenes().activeSceneName() == "Next"; });
    EXPECT_EQ(world.scenes().activeSceneName(), "Next");
    std::vector<std::string> lines;
    // Folds runs of equal lines into one. How often a line repeats depends on how many frames the
    // loader thread needs, so three "loading done" in a row must compare equal to one.
    for (const auto& l : world.lines())
        if (lines.empty() || l != lines.back()) lines.push_back(l);
    EXPECT_EQ(lines, GetParam().firstLines);
    EXPECT_TRUE(world.errors().empty());
}

// Each case sets the target plus the options under test; BuildIndex leaves the target name unset
// and reaches "Next" by its number. The last argument names each test after its case, so a failure
// reads "DoneLog" and not an index.
INSTANTIATE_TEST_SUITE_P(
    Variants, LoadingTransitionTest,
    testing::Values(TransitionCase{"Plain", {.target = "Next"}, {"Pro :0"}},
                    TransitionCase{"StartLogAndFrameWait",
                                   {.target = "Next", .preWait = 0.1f, .startLog = true, .frameWait = true},
                                   {"loading start", "Pro :0"}},
                    TransitionCase{"DoneLog", {.target = "Next", .doneLog = true}, {"Pro :0", "loading done"}},
                    TransitionCase{"BuildIndex", {.buildIndex = 1}, {"Pro :0"}}),
    [](const testing::TestParamInfo<TransitionCase>& info) { return info.param.name; });

TEST(LoadingTransition, BarIsNeverSeenFullAndStopsAtNineTenths) {
    FlowData data;
    testsupport::TestWorld world(data.dir.path);
    ASSERT_TRUE(world.scenes().loadScene("Start"));
    Object* bar = Object::create("bar");
    bar->addComponent<engine::Image>();
    // The predicate below reads the fill once more on the very check that finds "Next" active, so
    // the bar has to survive the scene change.
    bar->keepAcrossScenes();
    auto* screen = Object::create("Screen")->addComponent<Screen>();
    screen->bar = bar;
    screen->startRoutine(LoadingTransition::run({.target = "Next", .bar = bar}));
    std::vector<float> seen;
    // Samples the fill between frames, which is what a player could see, starting before the first
    // frame.
    runUntil(world, [&] {
        seen.push_back(bar->component<engine::Image>()->fillAmount());
        return world.scenes().activeSceneName() == "Next";
    });
    ASSERT_EQ(world.scenes().activeSceneName(), "Next");
    // The predicate runs at least once, so there is always a sample to take the highest from.
    // Equality with 0.9 proves both halves of the test's name: the bar gets that far and no sample
    // lies above it.
    float highest = *std::max_element(seen.begin(), seen.end());
    EXPECT_FLOAT_EQ(highest, 0.9f);
}

TEST(LoadingTransition, PreWaitUsesScaledTime) {
    FlowData data;
    testsupport::TestWorld world(data.dir.path);
    ASSERT_TRUE(world.scenes().loadScene("Start"));
    engine::Time::setTimeScale(0);
    auto* screen = Object::create("Screen")->addComponent<Screen>();
    screen->startRoutine(LoadingTransition::run({.target = "Next", .preWait = 0.1f, .startLog = true}));
    // With time stopped, 30 frames pass without even "loading start", which shows that the wait
    // comes before the start log and does not run on real time.
    world.frames(30);
    EXPECT_TRUE(world.lines().empty());
    engine::Time::setTimeScale(1);
    runUntil(world, [&] { return world.scenes().activeSceneName() == "Next"; });
    EXPECT_EQ(world.scenes().activeSceneName(), "Next");
}

// --- counters -----------------------------------------------------------------------------

struct CounterPanel {
    Object* panel;
    Object* bar;
    Object* label;
    Object* percent;
    ProgressCounter* counter;
};

// Builds an active panel around a counter of type T, which must derive from ProgressCounter and
// have the bar, label, indicator and speed fields set below. What `speed` means is up to T: an
// amount per second for LoadingScreen, per frame for Loadingscreenone.
template <class T>
CounterPanel makePanel(float speed) {
    CounterPanel p;
    p.panel = Object::create("Loading");
    // Stays inactive until the counter's fields are filled, so that whatever runs on activation
    // finds its bar and texts; switching it on is the last step.
    p.panel->setActive(false);
    p.bar = Object::create("bar", p.panel);
    p.bar->addComponent<engine::Image>();
    p.label = Object::create("TextLoading", p.panel);
    p.percent = Object::create("Percent", p.panel);
    p.percent->addComponent<engine::Text>();
    auto* c = p.panel->addComponent<T>();
    c->LoadingBar = p.bar;
    c->TextLoading = p.label;
    c->TextIndicator = p.percent;
    c->speed = speed;
    p.counter = c;
    p.panel->setActive(true);
    return p;
}

TEST(LoadingCounters, LoadingScreenCountsPerSecondAndHidesItsLabelAt100) {
    testsupport::TestWorld world;
    CounterPanel p = makePanel<LoadingScreen>(40);
    world.frames(24, 0.1);  // 2.4 s: 96
    EXPECT_EQ(p.percent->component<engine::Text>()->text, "96%");
    EXPECT_TRUE(p.label->activeSelf());
    world.frames(2, 0.1);  // 100 at 2.5 s, hidden the frame after
    EXPECT_EQ(p.percent->component<engine::Text>()->text, "100%");
    EXPECT_FALSE(p.label->activeSelf());
    EXPECT_FLOAT_EQ(p.bar->component<engine::Image>()->fillAmount(), 1.f);
}

TEST(LoadingCounters, LoadingscreenoneCountsPerFrameAndKeepsAnOvershootText) {
    testsupport::TestWorld world;
    CounterPanel p = makePanel<Loadingscreenone>(3);
    // 33 frames of 3 make 99. The half-second frames would give a far larger count if time played
    // a part.
    world.frames(33, 0.5);  // 99 whatever the frame time
    EXPECT_EQ(p.percent->component<engine::Text>()->text, "99%");
    // The first of these frames takes 99 to 102 and the count stops there: the text is not cut
    // back to 100, and the later frames do not carry it to 105 or 108.
    world.frames(3, 1.0 / 60);
    EXPECT_EQ(p.percent->component<engine::Text>()->text, "102%");
    EXPECT_FALSE(p.label->activeSelf());
}

TEST(LoadingCounters, ReactivationKeepsTheCountAndShowsTheBarFull) {
    testsupport::TestWorld world;
    CounterPanel p = makePanel<LoadingScreen>(100);
    // 1.2 s at 100 per second is enough to finish the count before the panel is switched off.
    world.frames(12, 0.1);
    p.panel->setActive(false);
    p.panel->setActive(true);
    // Switching the panel on empties the bar at once, though the count is kept; the next frame
    // fills it from that count. A count begun anew would show only a tenth after that frame.
    EXPECT_FLOAT_EQ(p.bar->component<engine::Image>()->fillAmount(), 0.f);
    world.frames(1, 0.1);
    EXPECT_FLOAT_EQ(p.bar->component<engine::Image>()->fillAmount(), 1.f);
    EXPECT_GE(p.counter->currentAmount, 100.f);
}

TEST(LoadingCounters, PercentageReachesHundredInSixToSevenSeconds) {
    testsupport::TestWorld world;
    // A fixed seed makes the random steps of the count the same on each run.
    engine::Random::seed(7);
    Object* label = Object::create("Percent");
    label->addComponent<engine::Text>();
    auto* percent = label->addComponent<Loadingpercentage>();
    percent->startRoutine("Load");
    auto shown = [&] { return label->component<engine::Text>()->text; };
    int seconds = 0;
    // Each pass plays ten frames of 0.1 s, so `seconds` is the time taken, rounded up to a whole
    // second. The limit of 20 ends the loop if the text never arrives, and the range check below
    // then fails.
    for (; shown() != "Loading 100%" && seconds < 20; ++seconds) {
        world.frames(10, 0.1);
        if (seconds == 0) {
            EXPECT_EQ(shown().rfind("Loading ", 0), 0u);
        }
    }
    EXPECT_GE(seconds, 6);
    EXPECT_LE(seconds, 7);
    // Three more seconds show that the finished count neither runs on nor starts over.
    world.frames(30, 0.1);
    EXPECT_EQ(shown(), "Loading 100%");
    EXPECT_FLOAT_EQ(percent->percentage, 100.f);
}

TEST(ProgressLoader, ButtonHandsItsSceneToThePersistentLoader) {
    FlowData data;
    testsupport::TestWorld world(data.dir.path);
    ASSERT_TRUE(world.scenes().loadScene("Start"));
    Object* loaderObject = Object::create("Loader");
    // A child of the loader object, so it goes with the loader into the next scene and can still
    // be checked there.
    Object* canvas = Object::create("Canvas", loaderObject);
    canvas->addComponent<engine::Canvas>();
    canvas->setActive(false);
    auto* text = Object::create("Text", canvas)->addComponent<engine::Text>();
    auto* loader = loaderObject->addComponent<ProgressSceneLoader>();
    loader->progressText = text;
    Object* buttonObject = Object::create("Go");
    auto* button = buttonObject->addComponent<engine::Button>();
    buttonObject->addComponent<LoadSceneButton>()->sceneToLoad = "Next";
    // The checks right after the click run before any frame: hiding the button and showing the
    // canvas happen within the click itself.
    button->click();
    EXPECT_FALSE(buttonObject->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    // Waits for the canvas to be hidden again rather than for the scene name, because hiding it is
    // the loader's last visible step.
    runUntil(world, [&] { return !canvas->activeSelf(); });
    EXPECT_EQ(world.scenes().activeSceneName(), "Next");
    // The same object, not merely one of the same name: the loader lived through the scene change.
    EXPECT_EQ(engine::find("Loader"), loaderObject);
    EXPECT_EQ(text->text, "100%");
}

}  // namespace
