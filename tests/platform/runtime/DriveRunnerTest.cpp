// The drive runner on small scenes of its own (scenes/): taps through the UI's
// pointer path and the covered or hidden objects they refuse, held presses,
// keys reaching Input, calls through the registry, the expectations and the
// outcome of a script (failed, threw, quit).
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/DriveRunner.h"
#include "platform/services/Application.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace {

// Notes what reaches it: key W as Input sees it each frame, and the operations
// the scene's bindings and the script's calls make, as log lines.
class DriveProbe : public engine::Behaviour {
  public:
    // Totals over the life of the component, never reset: a test that runs several scripts in one
    // scene has to expect the running sums.
    int heldFrames = 0, downs = 0, ups = 0;

    // These names are what scripts write after the component's type. The parameter of each method
    // decides how the script's argument is read: Count wants an int and so refuses 4.5, Aim wants
    // an object and so gets a path looked up.
    static void describe(engine::TypeBuilder<DriveProbe>& t) {
        t.op("Note", &DriveProbe::Note);
        t.op("Count", &DriveProbe::Count);
        t.op("Scale", &DriveProbe::Scale);
        t.op("Aim", &DriveProbe::Aim);
        t.op("Show", &DriveProbe::Show);
        t.op("Complain", &DriveProbe::Complain);
        t.op("Throw", &DriveProbe::Throw);
        t.op("Quit", &DriveProbe::Quit);
        // Registered under the name of the ad callback rather than the method's own, so that this
        // object can serve as the reward listener and leave a log line when the reward arrives.
        t.op("onRewardedVideoAdCompleted", &DriveProbe::Rewarded);
    }
    void onUpdate() override {
        const engine::Input& in = engine::Input::current();
        // Each query is a bool added as 0 or 1. A key held for 30 frames adds 30 here, but only 1
        // each to the two counts below, which see just the frames where the state changes.
        heldFrames += in.keyHeld(engine::Keys::W);
        downs += in.keyDown(engine::Keys::W);
        ups += in.keyUp(engine::Keys::W);
    }
    void Note(const std::string& text) { engine::Log::info("note " + text); }
    void Count(int n) { engine::Log::info("count " + engine::formatNumber(n)); }
    // Sets a global that outlives the scene; the fixture's destructor puts it back.
    void Scale(float s) { engine::Time::setTimeScale(s); }
    // Logs the full path of the object it was handed, which shows that the script's path was
    // resolved to the right one.
    void Aim(engine::Object* o) { engine::Log::info("aim " + o->path()); }
    // Lets a script change what covers a button between two commands. With /Canvas/Blind shown
    // after a press, the release of the same button is refused, because cover is checked again at
    // that moment.
    void Show(engine::Object* o) { o->setActive(true); }
    // Logs at error level, for the case that expect log matches such entries as well as info ones.
    void Complain(const std::string& text) { engine::Log::error(text); }
    // The text turns up at the end of the failure message, after the object's path and the
    // operation's name.
    void Throw() { throw std::runtime_error("asked to"); }
    void Quit() { engine::Application::quit(); }
    void Rewarded() { engine::Log::info("rewarded"); }
};
// Makes the type known by name, which both the scene's data and the call command rely on.
BUSLINE_COMPONENT(DriveProbe)

class DriveRunnerTest : public testing::Test {
  protected:
    // The time scale is static, so a case that leaves it at 0 or 0.5 would otherwise change how
    // time runs in the tests after it in the same process.
    ~DriveRunnerTest() override { engine::Time::setTimeScale(1); }

    // Parses and runs a script on the fixture's one runner, so a later call carries on in the
    // scene the earlier one left. Line numbers start again at 1 with each call. A script that does
    // not parse is recorded as a test failure and gives a default result, without running
    // anything.
    engine::DriveResult run(const std::string& text) {
        auto parsed = engine::DriveScript::parse(text);
        if (auto* e = std::get_if<engine::DriveScriptError>(&parsed)) {
            ADD_FAILURE() << "line " << e->line << ": " << e->message;
            return {};
        }
        return runner.run(std::get<engine::DriveScript>(parsed));
    }
    // Looks the component up afresh each time instead of keeping a pointer, since loading a scene
    // replaces its objects. Call it only after ui.json has been loaded, which is where /Probe
    // comes from.
    DriveProbe& probe() { return *runner.resolve("/Probe")->component<DriveProbe>(); }

    // Declared before the runner because the runner is built from its runtime and must be
    // destroyed before it.
    testsupport::TestWorld world;
    engine::DriveRunner runner{*world.runtime, testsupport::testDir() / "platform/runtime/scenes"};
};

using Outcome = engine::DriveResult::Outcome;

struct Case {
    const char* name;
    std::string script;  // run after "scene ui.json" on line 1
    Outcome outcome;
    int line;             // of the failure (0 when it passes)
    std::string message;  // a part of the failure message
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.script;
}

// GoogleTest builds the test's full name from this, so the names must be unique within a suite and
// hold no spaces or punctuation.
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Takes only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class DriveRunnerCase : public DriveRunnerTest, public testing::WithParamInterface<Case> {};

// Every case loads the scene anew in a world of its own, so what one script presses, shows or logs
// cannot reach the next.
TEST_P(DriveRunnerCase, EndsAsExpected) {
    const Case& c = GetParam();
    engine::DriveResult r = run("scene ui.json\n" + c.script);
    EXPECT_EQ(r.outcome, c.outcome) << r.report();
    EXPECT_EQ(r.line, c.line) << r.report();
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.report();
    if (c.outcome != Outcome::Passed) {
        // rfind from position 0 can match only at the very start, so this checks the report's
        // prefix. A throw is reported with the same FAIL prefix as a failed command; only the
        // outcome and exit code tell them apart.
        EXPECT_EQ(r.report().rfind("FAIL line " + std::to_string(c.line) + ": ", 0), 0u);
    }
}

// Taps and presses go through the real pointer path and refuse what a finger could not reach.
INSTANTIATE_TEST_SUITE_P(
    Pointer, DriveRunnerCase,
    testing::Values(
        Case{"ClickReachesTheButton", "click /Canvas/Play\nexpect log \"note play\"",
             Outcome::Passed, 0, ""},
        Case{"ClickOnTheLabelChildIsTheButtons",
             "click /Canvas/Play/Label\nexpect log \"note play\"", Outcome::Passed, 0, ""},
        Case{"ClickOnACoveredButtonFails", "click /Canvas/Under", Outcome::Failed, 2,
             "/Canvas/Under is covered by /Canvas/Cover at (640, 560)"},
        Case{"ClickOnAnInactiveObjectFails", "click /Canvas/Hidden", Outcome::Failed, 2,
             "/Canvas/Hidden is inactive"},
        Case{"ClickUnderAnInactiveParentFails", "click /Canvas/Panel/Inner", Outcome::Failed, 2,
             "is inactive"},
        Case{"ClickWhereNothingTakesThePointerFails", "click /Canvas/Ghost", Outcome::Failed, 2,
             "nothing takes the pointer at the centre of /Canvas/Ghost"},
        Case{"ClickOnNoObjectFails", "click /Canvas/Nope", Outcome::Failed, 2,
             "no object /Canvas/Nope"},
        Case{"ClickUnderAPanelShownSinceFails",
             "call /Probe DriveProbe Show /Canvas/Blind\nclick /Canvas/Play", Outcome::Failed, 3,
             "/Canvas/Play is covered by /Canvas/Blind at (240, 560)"},
        Case{"TwoPressesHeldTogether",
             "press /Canvas/Gas\npress /Canvas/Brake\nrelease /Canvas/Gas\nrelease /Canvas/Brake\n"
             "expect log \"note gas down\"\nexpect log \"note brake down\"\n"
             "expect log \"note gas up\"\nexpect log \"note brake up\"",
             Outcome::Passed, 0, ""},
        Case{"ReleaseWithoutPressFails", "release /Canvas/Gas", Outcome::Failed, 2,
             "/Canvas/Gas is not pressed"},
        Case{"PressTwiceFails", "press /Canvas/Gas\npress /Canvas/Gas", Outcome::Failed, 3,
             "already pressed"},
        Case{"ReleaseOnceCoveredFails",
             "press /Canvas/Gas\ncall /Probe DriveProbe Show /Canvas/Blind\nrelease /Canvas/Gas",
             Outcome::Failed, 4, "/Canvas/Gas is covered by /Canvas/Blind"}),
    caseName);

// The log is read forwards: each expect log looks after the entry the previous one matched.
INSTANTIATE_TEST_SUITE_P(
    Log, DriveRunnerCase,
    testing::Values(
        Case{"EntriesOfOneFrameInOrder",
             "call /Probe DriveProbe Note a\ncall /Probe DriveProbe Note b\nexpect log \"note a\"\n"
             "expect log \"note b\"",
             Outcome::Passed, 0, ""},
        Case{"AMatchedEntryIsNotMatchedAgain",
             "call /Probe DriveProbe Note a\nexpect log \"note a\"\nexpect log \"note a\"",
             Outcome::Failed, 4,
             "no entry \"note a\" was logged since the one matched at line 3; nothing was logged"},
        Case{"AnEntryBeforeTheLastMatchIsGone",
             "call /Probe DriveProbe Note a\ncall /Probe DriveProbe Note b\nexpect log \"note "
             "b\"\nexpect log \"note a\"",
             Outcome::Failed, 5, "since the one matched at line 4"},
        Case{"ARepeatedEntryMatchesAgain",
             "call /Probe DriveProbe Note a\nexpect log \"note a\"\ncall /Probe DriveProbe Note "
             "a\nexpect log \"note a\"",
             Outcome::Passed, 0, ""},
        Case{"TheTextMustBeWhole", "call /Probe DriveProbe Note abc\nexpect log \"note ab\"",
             Outcome::Failed, 3, "since the start; 1 entry since, ending with: \"note abc\""},
        Case{"NoPrefixIsPartOfTheText",
             "call /Probe DriveProbe Note a\nexpect log \"[info] note a\"", Outcome::Failed, 3,
             "no entry \"[info] note a\""},
        Case{"ErrorEntriesCountToo", "call /Probe DriveProbe Complain oops\nexpect log oops",
             Outcome::Passed, 0, ""},
        Case{"AnUnknownOperationFails", "call /Probe DriveProbe Nope", Outcome::Failed, 2,
             "DriveProbe has no operation \"Nope\""}),
    caseName);

// Calls read their argument by the operation's declared kind.
INSTANTIATE_TEST_SUITE_P(
    Call, DriveRunnerCase,
    testing::Values(Case{"IntArgument", "call /Probe DriveProbe Count 42\nexpect log \"count 42\"",
                         Outcome::Passed, 0, ""},
                    Case{"FloatArgument", "call /Probe DriveProbe Scale 0.5\nexpect timescale 0.5",
                         Outcome::Passed, 0, ""},
                    Case{"ObjectArgument",
                         "call /Probe DriveProbe Aim /Canvas/Panel/Inner\nexpect log \"aim "
                         "/Canvas/Panel/Inner\"",
                         Outcome::Passed, 0, ""},
                    Case{"CallOnAnInactiveObject", "call /Canvas/Hidden Button Nope",
                         Outcome::Failed, 2, "Button has no operation"},
                    Case{"BadIntArgument", "call /Probe DriveProbe Count 4.5", Outcome::Failed, 2,
                         "\"4.5\" is not an int for DriveProbe.Count"},
                    Case{"MissingArgument", "call /Probe DriveProbe Count", Outcome::Failed, 2,
                         "DriveProbe.Count takes int"},
                    Case{"ExtraArgument", "call /Probe DriveProbe Throw 1", Outcome::Failed, 2,
                         "takes no argument"},
                    Case{"UnknownObjectArgument", "call /Probe DriveProbe Aim /Nope",
                         Outcome::Failed, 2, "no object /Nope"},
                    Case{"NoSuchComponent", "call /Probe Text Note x", Outcome::Failed, 2,
                         "/Probe has no Text"},
                    Case{"AThrowIsExitFour",
                         "frames 1\ncall /Probe DriveProbe Throw\nexpect scene Other",
                         Outcome::Threw, 3,
                         "a behaviour threw: /Probe DriveProbe.Throw threw: asked to"},
                    Case{"CommandsAfterAQuitFail", "call /Probe DriveProbe Quit\nframes 1",
                         Outcome::Failed, 3, "the game quit at line 2"}),
    caseName);

// Expectations of scene, activity, text and time scale.
INSTANTIATE_TEST_SUITE_P(
    Expect, DriveRunnerCase,
    testing::Values(
        Case{"SceneHeld", "expect scene DriveUi\nscene second.json\nexpect scene DriveSecond",
             Outcome::Passed, 0, ""},
        Case{"SceneDiffers", "expect scene MainMenu", Outcome::Failed, 2,
             "the scene is \"DriveUi\", expected \"MainMenu\""},
        Case{"SceneNotInTheBuild", "scene NoSuchScene", Outcome::Failed, 2,
             "scene \"NoSuchScene\" did not load: scene \"NoSuchScene\" is not in the build list"},
        Case{"ActiveHeld",
             "expect active /Canvas/Play true\nexpect active /Canvas/Hidden false\n"
             "expect active /Canvas/Panel/Inner false",
             Outcome::Passed, 0, ""},
        Case{"ActiveUnderAnInactiveParent", "expect active /Canvas/Panel/Inner true",
             Outcome::Failed, 2, "/Canvas/Panel/Inner is inactive (a parent is inactive)"},
        Case{"ActiveWhenNot", "expect active /Canvas/Play false", Outcome::Failed, 2,
             "/Canvas/Play is active"},
        Case{"ActiveOfNothing", "expect active /Canvas/Nope false", Outcome::Failed, 2,
             "no object /Canvas/Nope"},
        Case{"TextHeld", "expect text /Canvas/Play/Label \"Play \\\"now\\\"\"", Outcome::Passed, 0,
             ""},
        Case{"TextDiffers", "expect text /Canvas/Play/Label Play", Outcome::Failed, 2,
             "/Canvas/Play/Label shows \"Play \\\"now\\\"\", expected \"Play\""},
        Case{"TextOfNoText", "expect text /Canvas/Play Play", Outcome::Failed, 2,
             "/Canvas/Play has no Text"},
        Case{"TimeScaleDiffers", "call /Probe DriveProbe Scale 0\nexpect timescale 1",
             Outcome::Failed, 3, "the time scale is 0, expected 1"}),
    caseName);

struct PrefCase {
    std::string stored;  // a set line
    std::string expect;  // an expect pref line
    bool holds;
    std::string message;  // a part of the failure message
};

// Shows both lines, as the expectation alone does not tell what was stored.
void PrintTo(const PrefCase& c, std::ostream* os) {
    *os << c.stored << " / " << c.expect;
}

class DriveRunnerPref : public DriveRunnerTest, public testing::WithParamInterface<PrefCase> {};

TEST_P(DriveRunnerPref, Compares) {
    const PrefCase& c = GetParam();
    engine::DriveResult r = run(c.stored + "\n" + c.expect);
    EXPECT_EQ(r.outcome, c.holds ? Outcome::Passed : Outcome::Failed)
        << c.expect << ": " << r.report();
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.report();
}

// Ints compare exactly: 300 fails >= 301. Floats get a little slack: a stored 1.25 meets 1.25005,
// and even >= 1.25009 although it is 0.00009 short, but it misses 1.2502 and also <= 1.2499. The
// stored type has to match too, so an int 3 does not pass as float 3, and a key that was never
// stored fails even when 0 is expected.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, DriveRunnerPref,
    testing::Values(
        PrefCase{"set int Coins 300", "expect pref int Coins 300", true, ""},
        PrefCase{"set int Coins 300", "expect pref int Coins = 301", false,
                 "Coins is 300, expected 301"},
        PrefCase{"set int Coins 300", "expect pref int Coins >= 300", true, ""},
        PrefCase{"set int Coins 300", "expect pref int Coins >= 301", false, "expected >= 301"},
        PrefCase{"set int Coins -2", "expect pref int Coins <= -2", true, ""},
        PrefCase{"set int Coins -2", "expect pref int Coins <= -3", false,
                 "Coins is -2, expected <= -3"},
        PrefCase{"set float Best 1.25", "expect pref float Best 1.25005", true, ""},
        PrefCase{"set float Best 1.25", "expect pref float Best = 1.2502", false, "Best is 1.25"},
        PrefCase{"set float Best 1.25", "expect pref float Best >= 1.25009", true, ""},
        PrefCase{"set float Best 1.25", "expect pref float Best >= 1.2502", false,
                 "expected >= 1.2502"},
        PrefCase{"set float Best 1.25", "expect pref float Best <= 1.2499", false,
                 "expected <= 1.2499"},
        PrefCase{"set string Name \"Big Bus\"", "expect pref string Name \"Big Bus\"", true, ""},
        PrefCase{"set string Name \"Big Bus\"", "expect pref string Name Big", false,
                 "Name is \"Big Bus\", expected \"Big\""},
        PrefCase{"set int Coins 3", "expect pref float Coins 3", false, "Coins is a int (\"3\")"},
        PrefCase{"set int Coins 3", "expect pref int Gems 0", false, "Gems is not stored"}),
    [](const testing::TestParamInfo<PrefCase>& i) {
        // Test names may hold only letters, digits and underscores, so the rest of the line is
        // dropped. That makes "Coins 300" and "Coins >= 300" alike; the index keeps them apart, as
        // expectprefintCoins300_0 and expectprefintCoins300_2. The cast is needed because isalnum
        // is undefined for negative char values.
        std::string out;
        for (char ch : i.param.expect)
            if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
        return out + "_" + std::to_string(i.index);
    });

TEST_F(DriveRunnerTest, KeysReachInputForTheFramesTheyCover) {
    // Loaded in a run of its own, so that the frames counted below belong to the hold alone.
    ASSERT_EQ(run("scene ui.json").outcome, Outcome::Passed);
    uint64_t start = engine::Time::frameCount();
    engine::DriveResult r = run("hold W 0.5");
    ASSERT_EQ(r.outcome, Outcome::Passed) << r.report();
    // Held for the 30 frames of half a second, let go in the frame after.
    EXPECT_EQ(engine::Time::frameCount() - start, 31u);
    EXPECT_EQ(probe().heldFrames, 30);
    EXPECT_EQ(probe().downs, 1);
    EXPECT_EQ(probe().ups, 1);

    // A tap and a hold of no length still keep the key down for one frame, or Input would never
    // show it. So held frames go from 30 to 32, and downs and ups from 1 to 3. The small w names
    // the same key as W.
    ASSERT_EQ(run("key w\nhold W 0").outcome, Outcome::Passed);
    EXPECT_EQ(probe().heldFrames, 32);  // one frame each
    EXPECT_EQ(probe().downs, 3);
    EXPECT_EQ(probe().ups, 3);
    // The release has to leave the key up for good, not just report an up for one frame.
    EXPECT_FALSE(engine::Input::current().keyHeld(engine::Keys::W));
}

TEST_F(DriveRunnerTest, KeydownHoldsAKeyUntilKeyupAcrossOtherCommands) {
    ASSERT_EQ(run("scene ui.json").outcome, Outcome::Passed);
    // Holding another key in between must not let go of W. The hold of 0.1 seconds takes 6 frames
    // and one more to release Up, and all 7 count for W.
    engine::DriveResult r = run("keydown W\nhold Up 0.1\nframes 3\nkeyup w");
    ASSERT_EQ(r.outcome, Outcome::Passed) << r.report();
    // Down for its own frame, the hold's 6 + 1 and the 3 frames; up in keyup's frame.
    EXPECT_EQ(probe().heldFrames, 11);
    // A single down over all 11 frames shows one unbroken press, not one renewed by each command.
    EXPECT_EQ(probe().downs, 1);
    EXPECT_EQ(probe().ups, 1);
    EXPECT_FALSE(engine::Input::current().keyHeld(engine::Keys::W));
    // The key was let go by the run before, so a second keyup has nothing to release and fails
    // instead of being ignored.
    EXPECT_EQ(run("keyup W").report(), "FAIL line 1: W is not down");
    // Both spellings mean one key, so the second keydown is refused; the message repeats the key
    // as that line wrote it.
    EXPECT_EQ(run("keydown W\nkeydown w").report(), "FAIL line 2: w is already down");
}

TEST_F(DriveRunnerTest, WaitRunsTheFramesThatCoverItsTime) {
    ASSERT_EQ(run("scene ui.json").outcome, Outcome::Passed);
    // A part of a frame counts as a whole one: 0.51 seconds is 30.6 frames at 60 a second and runs
    // 31. A wait of 0 runs none, unlike a hold of 0, which needs a frame to show its key.
    for (auto [line, frames] :
         {std::pair{"wait 0.5", 30}, {"wait 0.51", 31}, {"wait 0", 0}, {"frames 7", 7}}) {
        uint64_t start = engine::Time::frameCount();
        ASSERT_EQ(run(line).outcome, Outcome::Passed) << line;
        EXPECT_EQ(engine::Time::frameCount() - start, static_cast<uint64_t>(frames)) << line;
    }
    EXPECT_EQ(engine::DriveRunner::framesFor(1.0), 60);
    // One frame's own length must give 1: rounding up must not turn a tiny floating-point error
    // into a second frame.
    EXPECT_EQ(engine::DriveRunner::framesFor(1.0 / 60), 1);
}

TEST_F(DriveRunnerTest, AdFinishAndSkipNeedAVideoOnScreen) {
    // With no video showing, the command has to fail rather than pass silently, or a script could
    // believe it had earned a reward.
    engine::DriveResult none = run("scene ui.json\nad finish");
    EXPECT_EQ(none.outcome, Outcome::Failed);
    EXPECT_EQ(none.report(), "FAIL line 2: no rewarded video is on screen");

    engine::AdMediationService* ads = engine::Services::ads();
    ASSERT_NE(engine::DesktopAds::installed(), nullptr);
    // The reward goes to an object, where the probe's onRewardedVideoAdCompleted operation picks
    // it up and logs it.
    ads->setRewardListener(runner.resolve("/Probe"));
    ads->showRewardedVideo(0);
    engine::DriveResult finished = run("frames 2\nad finish\nexpect log \"rewarded\"\nad skip");
    EXPECT_EQ(finished.outcome, Outcome::Failed) << finished.report();
    EXPECT_EQ(finished.line, 4);  // the video was gone once finished

    ads->showRewardedVideo(0);
    engine::DriveResult skipped = run("ad skip\nframes 1\nexpect log \"rewarded\"");
    EXPECT_EQ(skipped.line, 3) << skipped.report();  // skipped: no reward
}

TEST_F(DriveRunnerTest, AutopilotGoesToTheGamesAutopilotAndFailsWithItsReason) {
    // Without a function set, the command fails with a plain reason; the platform has no autopilot
    // of its own.
    engine::DriveResult none = run("scene ui.json\nautopilot 5");
    EXPECT_EQ(none.report(), "FAIL line 2: this game has no autopilot");
    std::vector<std::pair<long long, std::string>> calls;
    // An empty string returned means success and anything else is the reason for failure. The call
    // is noted first, so the size is 1 during the first call, which succeeds, and 2 during the
    // second, which fails. The lambda refers to the local list, so the runner must not use it
    // after this test's body ends.
    runner.setAutopilot([&](engine::Runtime&, long long seconds, const std::string& record) {
        calls.emplace_back(seconds, record);
        return calls.size() == 1 ? std::string() : std::string("stuck at the first stop");
    });
    engine::DriveResult r = run("autopilot 30 --record out.txt\nautopilot 7\nframes 1");
    // The line is that of the second autopilot command, and its reason is passed on unchanged.
    EXPECT_EQ(r.report(), "FAIL line 2: stuck at the first stop");
    // Shows that the seconds and the record file reach the function as written, and that a second
    // command without --record does not inherit out.txt.
    EXPECT_EQ(calls, (std::vector<std::pair<long long, std::string>>{{30, "out.txt"}, {7, ""}}));
}

TEST_F(DriveRunnerTest, AThrowBeforeTheScriptIsReportedAtOnce) {
    ASSERT_EQ(run("scene ui.json").outcome, Outcome::Passed);
    // Called directly and not through a script. The exception does not come out of invoke; it is
    // kept for the runner to find.
    probe().invoke("Throw");
    engine::DriveResult r = run("frames 1");
    EXPECT_EQ(r.outcome, Outcome::Threw);
    EXPECT_EQ(r.exitCode(), 4);
    // No command of the script was to blame, so the line is 0 rather than that of the first
    // command.
    EXPECT_EQ(r.line, 0);
}

// These become the exit status of a drive run, so a caller can tell a failed expectation (1) from
// a behaviour that threw (4).
TEST(DriveResult, ExitCodes) {
    EXPECT_EQ((engine::DriveResult{Outcome::Passed, 0, ""}).exitCode(), 0);
    EXPECT_EQ((engine::DriveResult{Outcome::Failed, 3, "x"}).exitCode(), 1);
    EXPECT_EQ((engine::DriveResult{Outcome::Threw, 3, "x"}).exitCode(), 4);
    EXPECT_EQ((engine::DriveResult{Outcome::Passed, 0, ""}).report(), "");
}

}  // namespace
