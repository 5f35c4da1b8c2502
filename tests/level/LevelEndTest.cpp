// The level-complete and level-failed dialogs: the level line and balance,
// the level key and its limits on Next and Home, restarts, double coins
// through the house video, and a load of a scene that is not there yet.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "ads/ArvestaAds.h"
#include "level/GameCompleteScript.h"
#include "level/GameFailScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DesktopAds.h"
#include "state/PrefKeys.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Prefs;

namespace {

// Tiny scenes for the dialogs to lead to; "Start" holds the dialogs.
const std::vector<std::string> allScenes = {"Start", "MYgameplay", "CityStuntMode", "ModeSelection",
                                            "MainMenu"};

// Every name becomes a one-object scene file, so "Start" holds an object "InStart". A name left
// out gets neither a file nor an entry in build.json, which is how a test sets up a missing scene.
struct EndScenes {
    testsupport::TempDir dir;
    explicit EndScenes(const std::vector<std::string>& names) {
        std::filesystem::create_directories(dir.path / "scenes");
        std::string list;
        for (const auto& n : names) {
            list += (list.empty() ? "\"" : ", \"") + n + "\"";
            std::ofstream(dir.path / "scenes" / (n + ".json"))
                << R"({ "objects": [ { "name": "In)" << n << R"(" } ] })";
        }
        std::ofstream(dir.path / "scenes" / "build.json") << "{ \"scenes\": [" << list << "] }";
    }
};

template <class Dialog>
struct DialogWorld {
    // Must stay ahead of world: members are initialised in declaration order, and world takes the
    // directory's path. Teardown runs the other way round, so world goes before the directory.
    EndScenes scenes;
    testsupport::TestWorld world{scenes.dir.path};
    Dialog* dialog = nullptr;
    Object* loading = nullptr;

    explicit DialogWorld(int mode, std::optional<int> levelIndex = std::nullopt,
                         const std::vector<std::string>& sceneNames = allScenes)
        : scenes(sceneNames) {
        engine::Time::setTimeScale(1);
        EXPECT_TRUE(world.scenes().loadScene("Start"));
        Object::create("buttonclick")->addComponent<engine::AudioSource>();
        Prefs::setInt("SelectedMode", mode);
        // A missing index stores nothing, and neither does a mode without a level key. The index
        // counts from 0, so 4 stands for the level shown as 5.
        if (levelIndex)
            if (auto key = PrefKeys::levelKeyForMode(mode)) Prefs::setInt(*key, *levelIndex);
        Object* o = Object::create("Dialog");
        // Kept inactive until open(), because opening can write the level text at once and needs
        // the fields below in place.
        o->setActive(false);
        dialog = o->template addComponent<Dialog>();
        dialog->level_number = Object::create("level", o)->template addComponent<engine::Text>();
        // A marker the tests compare against to prove that mode 1 writes no level number.
        dialog->level_number->text = "unchanged";
        dialog->total_coins = Object::create("coins", o)->template addComponent<engine::Text>();
        loading = Object::create("Loading");
        loading->setActive(false);
        dialog->loading = loading;
    }
    void open() { dialog->object().setActive(true); }
    // Error lines but the silent click cue's (its source has no clip here).
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : world.errors())
            if (e.find("audio clip") == std::string::npos) out.push_back(e);
        return out;
    }
    // Runs frames until the scene changes (or a bound), and names the active scene.
    std::string sceneAfter(int frames = 20) {
        // By default at most 20 frames of 1/60 s, a third of a second. Getting "Start" back means
        // no load happened in that time, which the mode 1 test relies on.
        for (int i = 0; i < frames && world.scenes().activeSceneName() == "Start"; ++i)
            world.frames(1, 1.0 / 60);
        return world.scenes().activeSceneName();
    }
};

struct KeyCase {
    const char* name;
    int mode;
    int index;
    bool home;  // Home instead of Next
    int wantKey;
    const char* wantScene;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelKeyTest : public testing::TestWithParam<KeyCase> {};
TEST_P(LevelKeyTest, NextAndHomeRaiseTheModesKeyAndLeadOn) {
    const KeyCase& c = GetParam();
    DialogWorld<GameCompleteScript> w(c.mode, c.index);
    w.open();
    // Slowed on purpose, so the check after the click proves that the button itself restores
    // normal speed.
    engine::Time::setTimeScale(0.5f);
    if (c.home)
        w.dialog->HomeButtonClicked();
    else
        w.dialog->NextButtonClicked();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(w.sceneAfter(), c.wantScene);
    // The other two modes have nothing stored and must still return the default -1: in the first
    // mode 3 row, 9 becomes 10 under its own key while modes 2 and 4 read -1.
    for (int mode : {2, 3, 4}) {
        int stored = Prefs::getInt(*PrefKeys::levelKeyForMode(mode), -1);
        EXPECT_EQ(stored, mode == c.mode ? c.wantKey : -1) << "mode " << mode;
    }
    EXPECT_TRUE(w.errors().empty()) << testing::PrintToString(w.errors());
}
// Next leads to ModeSelection while the raised key is at most 10 in modes 2 and 3, or 20 in mode
// 4; one past that leads to MainMenu, with the raised key stored all the same. Home also adds one
// but goes to MainMenu even from index 0. INT_MAX stays put, since adding one would overflow an
// int.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelKeyTest,
    testing::Values(KeyCase{"Mode2NextTo10", 2, 9, false, 10, "ModeSelection"},
                    KeyCase{"Mode2NextPast10GoesHome", 2, 10, false, 11, "MainMenu"},
                    KeyCase{"Mode3NextTo10", 3, 9, false, 10, "ModeSelection"},
                    KeyCase{"Mode3NextPast10GoesHome", 3, 10, false, 11, "MainMenu"},
                    KeyCase{"Mode4NextTo20", 4, 19, false, 20, "ModeSelection"},
                    KeyCase{"Mode4NextPast20GoesHome", 4, 20, false, 21, "MainMenu"},
                    KeyCase{"Mode3HomeRaisesWithoutLimit", 3, 10, true, 11, "MainMenu"},
                    KeyCase{"Mode4HomeFromTheFirstLevel", 4, 0, true, 1, "MainMenu"},
                    KeyCase{"Mode2KeyAtTheTopStaysInRange", 2, INT_MAX, false, INT_MAX,
                            "MainMenu"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// With 3 stored, Next must log "after3" and, on the very next line, "before4" with the raised key.
// Both the words and their order are matched exactly.
TEST(LevelComplete, ModeTwoLogsTheKeyBeforeAndAfter) {
    DialogWorld<GameCompleteScript> w(2, 3);
    w.open();
    w.dialog->NextButtonClicked();
    auto lines = w.world.lines();
    auto after = std::find(lines.begin(), lines.end(), "after3");
    ASSERT_NE(after, lines.end());
    ASSERT_NE(after + 1, lines.end());
    EXPECT_EQ(*(after + 1), "before4");
}

// In mode 1 Next must leave the dialog open and the scene unchanged, while Home still leads to
// MainMenu. The inner braces end the first world before the second is built.
TEST(LevelComplete, ModeOneNextStaysAndHomeChangesNoKey) {
    {
        DialogWorld<GameCompleteScript> w(1);
        w.open();
        w.dialog->NextButtonClicked();
        EXPECT_EQ(w.sceneAfter(), "Start");
        EXPECT_TRUE(w.dialog->object().activeSelf());
        EXPECT_EQ(w.dialog->level_number->text, "unchanged");
    }
    DialogWorld<GameCompleteScript> w(1);
    w.open();
    w.dialog->HomeButtonClicked();
    EXPECT_EQ(w.sceneAfter(), "MainMenu");
    for (const char* key : {"CurrentLevel", "CurrentLevel_1", "CurrentLevel_2"})
        EXPECT_EQ(Prefs::getInt(key, -1), -1) << key;
}

TEST(LevelComplete, RestartAndGotoHomeKeepTheKey) {
    {
        DialogWorld<GameCompleteScript> w(3, 4);
        w.open();
        w.dialog->RestartButtonClicked();
        EXPECT_TRUE(w.loading->activeSelf());
        EXPECT_EQ(w.sceneAfter(), "MYgameplay");
        EXPECT_EQ(Prefs::getInt("CurrentLevel_1"), 4);
    }
    {
        DialogWorld<GameCompleteScript> w(2, 4);
        w.open();
        w.dialog->goto_home();
        EXPECT_EQ(w.sceneAfter(), "MainMenu");
        EXPECT_EQ(Prefs::getInt("CurrentLevel"), 4);
    }
    DialogWorld<GameCompleteScript> w(2, 4);
    w.open();
    w.dialog->goto_restrt();
    // The load is still pending here, and sceneAfter() adds at most 20 frames, so the delayed
    // restart must land between 1.17 s and 1.5 s.
    w.world.frames(70, 1.0 / 60);  // 1.17 s
    EXPECT_EQ(w.world.scenes().activeSceneName(), "Start");
    EXPECT_EQ(w.sceneAfter(), "MYgameplay");
    EXPECT_EQ(Prefs::getInt("CurrentLevel"), 4);
}

// The stored index 4 shows as " 5", with a leading space. The balance then changes behind the open
// dialog, and one more frame must pick it up.
TEST(LevelComplete, ShowsTheLevelNumberOnOpeningAndTheBalanceEachFrame) {
    DialogWorld<GameCompleteScript> w(2, 4);
    Prefs::setInt("UserCash", 10000);
    w.open();
    w.world.frames(1);
    EXPECT_EQ(w.dialog->level_number->text, " 5");
    EXPECT_EQ(w.dialog->total_coins->text, " 10000");
    Prefs::setInt("UserCash", 10500);
    w.world.frames(1);
    EXPECT_EQ(w.dialog->total_coins->text, " 10500");
}

// Index 0 rises to 1, under the limit, so Next asks for "ModeSelection", which this build list
// leaves out. Five frames with a single error show that the failed load is not repeated, and the
// restart shows that it blocks no later load.
TEST(LevelComplete, ANextToASceneNotBuiltYetIsOneErrorAndTheDialogStaysUsable) {
    DialogWorld<GameCompleteScript> w(2, 0, {"Start", "MYgameplay"});
    w.open();
    w.dialog->NextButtonClicked();
    w.world.frames(5);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "Start");
    EXPECT_EQ(w.errors(),
              (std::vector<std::string>{"scene \"ModeSelection\" is not in the build list"}));
    EXPECT_TRUE(w.dialog->object().activeInHierarchy());
    w.dialog->RestartButtonClicked();
    EXPECT_EQ(w.sceneAfter(), "MYgameplay");
}

struct DoubleCase {
    bool finished;
    int wantCash, wantFlag;
};
class DoubleCoinsTest : public testing::TestWithParam<DoubleCase> {};
// Both rows start from 8000. A finished video brings the balance to 17600, 9600 more, and resets
// the flag to 0; a skipped one leaves 8000 and the flag at 1.
TEST_P(DoubleCoinsTest, AFinishedVideoPaysAndClearsTheFlagASkippedOneNeither) {
    DialogWorld<GameCompleteScript> w(2, 3);
    Object::create("Ads")->addComponent<ArvestaAds>();
    Prefs::setInt("UserCash", 8000);  // the reward of level 4 already paid
    w.open();
    w.world.frames(1);
    w.dialog->get_2x_coins();
    EXPECT_EQ(Prefs::getInt("get_double_coins"), 1);
    ASSERT_TRUE(GetParam().finished ? engine::DesktopAds::finishRewarded()
                                    : engine::DesktopAds::skipRewarded());
    w.world.frames(1);
    EXPECT_EQ(Prefs::getInt("UserCash"), GetParam().wantCash);
    EXPECT_EQ(Prefs::getInt("get_double_coins"), GetParam().wantFlag);
    EXPECT_EQ(w.dialog->total_coins->text, " " + std::to_string(GetParam().wantCash));
}
INSTANTIATE_TEST_SUITE_P(Videos, DoubleCoinsTest,
                         testing::Values(DoubleCase{true, 17600, 0}, DoubleCase{false, 8000, 1}));

TEST(LevelFailed, RestartsKeepTheKeyAndHomeChangesNothing) {
    {
        DialogWorld<GameFailScript> w(2, 0);
        // The dialog must open and restart without a bar assigned.
        w.dialog->bar = nullptr;
        w.open();
        // Read with no frame in between: activation alone must write the text.
        EXPECT_EQ(w.dialog->level_number->text, " 1");
        w.dialog->RestartButtonClicked();
        EXPECT_TRUE(w.loading->activeSelf());
        EXPECT_EQ(w.sceneAfter(), "MYgameplay");
        EXPECT_EQ(Prefs::getInt("CurrentLevel", -1), 0);
    }
    {
        // No index is stored in this mode, so the marker text stays, and the second restart
        // handler leads to the free-mode scene.
        DialogWorld<GameFailScript> w(1);
        w.open();
        EXPECT_EQ(w.dialog->level_number->text, "unchanged");
        w.dialog->RestartButtonClicked2();
        EXPECT_EQ(w.sceneAfter(), "CityStuntMode");
    }
    // Home on the failed dialog leaves key 6 and the cash as they were, where the complete
    // dialog's Home would store 7.
    DialogWorld<GameFailScript> w(4, 6);
    Prefs::setInt("UserCash", 1234);
    w.open();
    w.world.frames(1);
    EXPECT_EQ(w.dialog->total_coins->text, " 1234");
    w.dialog->HomeButtonClicked();
    EXPECT_EQ(w.sceneAfter(), "MainMenu");
    EXPECT_EQ(Prefs::getInt("CurrentLevel_2"), 6);
    EXPECT_EQ(Prefs::getInt("UserCash"), 1234);
}

}  // namespace
