// The front-end screens as shipped in their scene files: the level screen's
// locks, the garage's opening bus, the quality picker.
#include <gtest/gtest.h>

#include "menus/BusSelectionScriptNew.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScriptNew.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderQuality.h"
#include "state/PrefKeys.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Prefs;

namespace {

// Splits the path at the first slash after the leading one: "/Canvas/mood_seletion" looks up the
// root "Canvas", then its descendant "mood_seletion". A path with no second slash returns the root
// itself, because npos - 1 still takes the rest of the string. An unknown root gives null before
// descendant is called, and the callers here dereference the result unchecked, so a renamed scene
// object crashes the test instead of failing an expectation.
Object* at(testsupport::TestWorld& w, const std::string& path) {
    size_t slash = path.find('/', 1);
    Object* root = w.engine().activeScene().rootNamed(path.substr(1, slash - 1));
    return slash == std::string::npos || !root ? root : root->descendant(path.substr(slash + 1));
}

}  // namespace

struct LockCase {
    const char* name;
    int mode;
    int key;
    std::vector<int> playable;  // levels the level scene holds, per mode
    // A count, not an index: 0 means that even level 0 is locked.
    int open;                   // levels 0 .. open-1 have no lock
};
class LevelLocksTest : public testing::TestWithParam<LockCase> {};

// The stored key is the highest open level, so key 4 opens 0 to 4, five levels. The count is
// capped by what the level scene holds: key 8 would open nine, but with three playable levels only
// three open. Key -1 opens none.
TEST_P(LevelLocksTest, OpensTheLevelsUpToTheKeyThatTheLevelSceneHolds) {
    const LockCase& c = GetParam();
    testsupport::TestWorld world;
    // Mode and key are stored before the scene loads, so the screen finds them however early it
    // reads them.
    Prefs::setInt("SelectedMode", c.mode);
    Prefs::setInt(*PrefKeys::levelKeyForMode(c.mode), c.key);
    ASSERT_TRUE(world.scenes().loadScene("LevelSelection")) << testing::PrintToString(world.errors());
    auto* screen = engine::findFirst<LevelSelectionScript>();
    // Replaced between the load and the first frame, so that the locks checked below follow the
    // case's counts and not the shipped ones.
    screen->playableLevels = c.playable;
    world.frames(1);
    // Modes 2 to 4 map to containers, and to the mode panels checked below, as 0 to 2.
    Object* locks = screen->lockContainer(c.mode - 2);
    ASSERT_TRUE(locks);
    for (size_t i = 0; i < locks->childCount(); ++i)
        EXPECT_EQ(locks->child(i)->activeSelf(), static_cast<int>(i) >= c.open) << "level " << i;
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(at(world, "/Canvas/mood_seletion")->child(panel)->activeSelf(), panel == c.mode - 2) << panel;
}

// Each list of playable levels is indexed by mode - 2, so the 3 in the last case belongs to mode
// 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelLocksTest,
    testing::Values(LockCase{"NewPlayer", 2, 0, {11, 11, 21}, 1}, LockCase{"Mode3Key4", 3, 4, {11, 11, 21}, 5},
                    LockCase{"Negative", 4, -1, {11, 11, 21}, 0}, LockCase{"PastTheLastIcon", 4, 99, {11, 11, 21}, 21},
                    LockCase{"LastIcon", 2, 10, {11, 11, 21}, 11},
                    LockCase{"NotInTheLevelSceneYet", 3, 8, {11, 3, 21}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a number kept in two places: adding or removing a level under "/levels_" must be matched
// in the selection screen's own list, or locks and levels disagree.
TEST(LevelScreen, ShippedPlayableLevelsMatchTheLevelScene) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadScene("LevelSelection"));
    // Copied by value, because the next load replaces the scene this component belongs to.
    std::vector<int> shipped = engine::findFirst<LevelSelectionScript>()->playableLevels;
    ASSERT_TRUE(world.scenes().loadScene("MYgameplay"));
    std::vector<int> held;
    // The order matters: it must be that of playableLevels, mode 2 first.
    for (const char* mode : {"/levels_/Mode2", "/levels_/Mode3", "/levels_/Mode4"})
        held.push_back(static_cast<int>(at(world, mode)->childCount()));
    EXPECT_EQ(shipped, held);
}

// Picking level 2 with 7 stored overwrites the marker instead of keeping the higher value, so
// after a reload levels 3 to 7, open before, are locked again.
TEST(LevelScreen, PickingAnEarlierLevelLowersTheProgressMarker) {
    testsupport::TestWorld world;
    Prefs::setInt("SelectedMode", 2);
    Prefs::setInt("CurrentLevel", 7);
    ASSERT_TRUE(world.scenes().loadScene("LevelSelection"));
    auto* screen = engine::findFirst<LevelSelectionScript>();
    screen->LevelButtonClicked(2);
    EXPECT_EQ(Prefs::getInt("CurrentLevel"), 2);
    ASSERT_TRUE(world.scenes().loadScene("LevelSelection"));
    // Looked up again, since the pointer from before the reload belongs to the old scene's screen.
    screen = engine::findFirst<LevelSelectionScript>();
    screen->playableLevels = {11, 11, 21};
    world.frames(1);
    Object* locks = screen->lockContainer(0);
    // Runs to 7, the old marker, so each level that was open before the pick is covered.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(locks->child(i)->activeSelf(), i > 2) << i;
}

struct OpeningCase {
    const char* name;
    std::vector<int> owned;  // bus numbers with status 1
    int latest;
    int shown;
};
class GarageOpeningTest : public testing::TestWithParam<OpeningCase> {};

// The bus bought last is shown while at least one of buses 2 to 7 is still unowned; with all six
// owned the garage opens on bus 1. The BoughtBus7 and AllOwned cases differ only in bus 6, which
// moves the opening from 7 to 1.
TEST_P(GarageOpeningTest, OpensOnTheBusBoughtLastUnlessAllAreOwned) {
    const OpeningCase& c = GetParam();
    testsupport::TestWorld world;
    for (int n : c.owned) Prefs::setInt(PrefKeys::busStatus(n), 1);
    Prefs::setInt("latestboughtcar", c.latest);
    ASSERT_TRUE(world.scenes().loadScene("BusSelection")) << testing::PrintToString(world.errors());
    world.frames(1);
    auto* garage = BusSelectionScriptNew::instance.get();
    ASSERT_TRUE(garage);
    EXPECT_EQ(garage->currentBus, c.shown);
    for (int n = 1; n <= 7; ++n) {
        // Scene objects are numbered four above the bus numbers: bus 1 is "Bus5" with "busInfo5",
        // bus 7 is "Bus11".
        EXPECT_EQ(at(world, "/Buses/Bus" + std::to_string(n + 4))->activeSelf(), n == c.shown) << n;
        EXPECT_EQ(at(world, "/Canvas/busInfo" + std::to_string(n + 4))->activeSelf(), n == c.shown) << n;
    }
    EXPECT_TRUE(garage->SelectButton->activeSelf());
    // The arrows disappear at the ends of the row, so there is no way to step below bus 1 or
    // beyond bus 7.
    EXPECT_EQ(garage->leftButton->activeSelf(), c.shown != 1);
    EXPECT_EQ(garage->rightButton->activeSelf(), c.shown != 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, GarageOpeningTest,
                         testing::Values(OpeningCase{"FreshInstall", {}, 0, 1}, OpeningCase{"BoughtBus4", {4}, 4, 4},
                                         OpeningCase{"AllOwned", {2, 3, 4, 5, 6, 7}, 7, 1},
                                         OpeningCase{"BoughtBus7", {2, 3, 4, 5, 7}, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks one garage through a purchase that just succeeds and one that fails by a single coin. Cash
// is stored before the load for the first, and changed while the screen is open for the second.
TEST(GaragePrices, ShippedPricesAndAnExactBalanceBuys) {
    testsupport::TestWorld world;
    Prefs::setInt("UserCash", 8000);
    ASSERT_TRUE(world.scenes().loadScene("BusSelection"));
    world.frames(1);
    auto* garage = BusSelectionScriptNew::instance.get();
    // Bus 1 has no price, so index 0 is bus 2 and a bus's price sits at its number minus 2.
    EXPECT_EQ(garage->busPrices, (std::vector<int>{4000, 8000, 15000, 25000, 40000, 60000}));
    // Two steps from bus 1 reach bus 3, priced 8000, the exact balance.
    garage->RightButtonClicked();
    garage->RightButtonClicked();
    EXPECT_EQ(garage->BusPriceText->text, "8000");
    garage->BuyButtonClicked();
    EXPECT_TRUE(garage->BuyDialog->activeSelf());
    // The money moves on this confirmation: 8000 - 8000 leaves 0, and both the bus's status and
    // the latest purchase are stored.
    garage->YesButtonClickedBuyDialog();
    EXPECT_EQ(Prefs::getInt("UserCash"), 0);
    EXPECT_EQ(garage->cashText->text, "0");
    EXPECT_EQ(Prefs::getInt("Bus3Status"), 1);
    EXPECT_EQ(Prefs::getInt("latestboughtcar"), 3);
    garage->RightButtonClicked();
    // One short of bus 4's 15000. The buy button must look at the stored cash at the time of the
    // click, not at the value the screen opened with.
    Prefs::setInt("UserCash", 14999);
    garage->BuyButtonClicked();
    EXPECT_TRUE(garage->NotEnoughCashDialog->activeSelf());
    EXPECT_FALSE(garage->BuyDialog->activeSelf());
}

TEST(QualityPicker, StepsStopAtBothEndsAndApplyTheRenderersLevel) {
    testsupport::TestWorld world;
    // Set before the load so the menu has a level other than Medium to pick up.
    engine::RenderQuality::setLevel(engine::RenderQualityLevel::Low);
    ASSERT_TRUE(world.scenes().loadScene("MainMenu"));
    world.frames(1);
    auto* menu = engine::findFirst<MainMenuScriptNew>();
    EXPECT_EQ(menu->number, 0);  // opens on the run's level and stores nothing
    // The default of -1 tells a missing key from a stored level 0.
    EXPECT_EQ(Prefs::getInt("QualityLevel", -1), -1);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        menu->right_();
        seen.push_back(menu->number);
        EXPECT_TRUE(menu->quality->child(menu->number)->activeSelf());
        EXPECT_EQ(engine::RenderQuality::index(engine::RenderQuality::level()), menu->number);
    }
    // With four options the picker stays on index 3 instead of wrapping.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 3}));
    menu->left_();
    EXPECT_EQ(Prefs::getInt("QualityLevel"), 2);
    // The level is static and would carry over into later tests, so Medium is put back.
    engine::RenderQuality::setLevel(engine::RenderQualityLevel::Medium);
}

// With three options a step right from the last returns to 0, unlike the four-option picker, which
// stops. Detaching the fourth child makes the shorter list, and number is set directly to start on
// its last entry.
TEST(QualityPicker, ThreeOptionsWrapForwardToTheFirst) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadScene("MainMenu"));
    world.frames(1);
    auto* menu = engine::findFirst<MainMenuScriptNew>();
    menu->quality->child(3)->setParent(nullptr);
    menu->number = 2;
    menu->right_();
    EXPECT_EQ(menu->number, 0);
    EXPECT_TRUE(menu->quality->child(0)->activeSelf());
    engine::RenderQuality::setLevel(engine::RenderQualityLevel::Medium);
}
