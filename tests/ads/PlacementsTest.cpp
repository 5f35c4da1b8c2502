// The per-screen ad components on a fixture scene with the desktop house ads:
// the countdown panel's timings and its close button, the screen component's
// banner and analytics, the menu's interstitial on coming back, the ad button
// that slows the game, promotion icons in a dialog, and the time of a running
// level held under a full-screen ad.
#include <gtest/gtest.h>

#include "ads/ArvestaIconAd.h"
#include "ads/BackToMainMenuAd.h"
#include "ads/Loadingbarads.h"
#include "ads/LoadingAd.h"
#include "ads/MiniGamesAds.h"
#include "ads/NativePanel.h"
#include "ads/PanelAds.h"
#include "ads/PrivacyPolicyAd.h"
#include "ads/SwapIcon.h"
#include "ads/ShowAds.h"
#include "ads/TenSeccounter.h"
#include "level/AdTimeHold.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "support/LineMatchers.h"
#include "support/TestWorld.h"

using engine::DesktopAds;
using engine::Object;

namespace {

// Twenty frames make a second, and the waits in these tests are whole multiples of a frame: 0.2 s
// is 4 frames, 1.05 s is 21.
constexpr double Frame = 0.05;  // seconds of real and scaled time per frame

// Puts back two globals before the scene loads: isBack, which BackToMainMenuAd keeps in a static,
// and the time scale, which several tests here change. The one frame after loading lets the scene
// pass its first update before a test switches anything on.
struct PlacementWorld : testsupport::TestWorld {
    PlacementWorld() {
        BackToMainMenuAd::isBack = false;
        engine::Time::setTimeScale(1);
        EXPECT_TRUE(scenes().loadSceneFile(testsupport::testDir() / "ads/PlacementScene.json"))
            << testing::PrintToString(errors());
        frames(1, Frame);
    }
    // An object by its path from the scene root ("/Canvas/Label"), inactive ones included.
    Object* at(const std::string& path) {
        // The search starts at 1 to pass over the leading slash. For "/Canvas/Label" it finds the
        // slash at 7, so the root is the 6 characters "Canvas" and the rest is "Label". For
        // "/Canvas" there is no second slash; the count is then still far longer than the path, so
        // substr takes all that is left.
        const size_t slash = path.find('/', 1);
        Object* root = engine::Engine::current().activeScene().rootNamed(path.substr(1, slash - 1));
        Object* found = slash == std::string::npos ? root : root->descendant(path.substr(slash + 1));
        // ASSERT_NE cannot stand in a function that returns a value, so a wrong path is reported
        // here with its text and the result is still returned.
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    DesktopAds& ads() { return *DesktopAds::installed(); }
    // The half added before the cast rounds to the nearest frame. A quotient such as 1.05 / 0.05
    // may come out a hair under 21, and plain truncation would then run 20 frames and move the
    // later checks.
    void seconds(double s) { frames(static_cast<int>(s / Frame + 0.5), Frame); }
    std::string label() { return at("/Canvas/Label")->component<engine::Text>()->text; }
    float fill() { return at("/Canvas/Countdown/Fill")->component<engine::Image>()->fillAmount(); }
};

// The checks stand at 1.25, 2.25, 3.25 and 4.25 s, each just after a step of the count, so a step
// that slips by more than a frame or so shows up as a wrong label.
TEST(TenSeccounter, CountsDownBesideItsAdsAndShowsTheCloseButtonAt4Point2Seconds) {
    PlacementWorld world;
    world.at("/Canvas/Countdown")->setActive(true);
    // No frame has run since setActive, so the banner has to be asked for by the activation itself
    // and not by a later update.
    EXPECT_EQ(world.ads().banner(), 2);
    EXPECT_FALSE(world.at("/Canvas/Countdown/Close")->activeSelf());
    EXPECT_EQ(world.label(), "");

    world.seconds(1.05);  // the interstitial 1 s after the panel
    ASSERT_TRUE(world.ads().interstitial().has_value());
    EXPECT_EQ(world.ads().interstitial()->placement, 3);
    EXPECT_EQ(world.label(), "");
    world.seconds(0.2);  // 1.25 s
    EXPECT_EQ(world.label(), "3");
    // The ring loses a tenth with each number: 0.9 at "3", 0.7 at "1". It follows the steps and
    // not the share of the count that is left, so it is far from empty when the button appears.
    EXPECT_NEAR(world.fill(), 0.9f, 1e-4);
    world.seconds(1);  // 2.25 s
    EXPECT_EQ(world.label(), "2");
    world.seconds(1);  // 3.25 s
    EXPECT_EQ(world.label(), "1");
    EXPECT_NEAR(world.fill(), 0.7f, 1e-4);
    // The label already reads "1", yet the button needs one more step.
    EXPECT_FALSE(world.at("/Canvas/Countdown/Close")->activeSelf());
    world.seconds(1);  // 4.25 s
    EXPECT_TRUE(world.at("/Canvas/Countdown/Close")->activeSelf());

    // Closing: nonescene hides the panel and shows the next one; the banner goes with the panel.
    world.ads().closeInterstitial();
    // The click goes through the real button, so this also covers the wiring in the scene file
    // between the button and the panel.
    world.at("/Canvas/Countdown/Close")->component<engine::Button>()->click();
    EXPECT_FALSE(world.at("/Canvas/Countdown")->activeSelf());
    EXPECT_TRUE(world.at("/Canvas/After")->activeSelf());
    EXPECT_FALSE(world.ads().banner().has_value());
}

// The panel goes off at 2.3 s and 3 s more are run, which makes 5.3 s. A count that went on behind
// the hidden panel would be past 4.2 s by then and would have switched the button on.
TEST(TenSeccounter, ClosedEarlyItNeverShowsItsButtonAndStartsAgainFromFour) {
    PlacementWorld world;
    Object* panel = world.at("/Canvas/Countdown");
    panel->setActive(true);
    world.seconds(2.3);
    EXPECT_EQ(world.label(), "2");
    panel->setActive(false);
    world.seconds(3);
    EXPECT_FALSE(world.at("/Canvas/Countdown/Close")->activeSelf());

    world.ads().closeInterstitial();
    panel->setActive(true);
    // Read before a frame runs: activation itself puts the counter back to 4. The first number
    // written is then 3, again at about 1.2 s, so nothing is left over from the first showing.
    EXPECT_EQ(panel->component<TenSeccounter>()->counter, 4);
    world.seconds(1.25);
    EXPECT_EQ(world.label(), "3");
}

TEST(TenSeccounter, ForAWatchVideoNoInterstitialIsAsked) {
    PlacementWorld world;
    Object* panel = world.at("/Canvas/Countdown");
    // Set while the panel is still inactive, so the flag is in place when activation starts the
    // count.
    panel->component<TenSeccounter>()->isforwatchvideo = true;
    panel->setActive(true);
    // 4.3 s lies past both the moment of the interstitial (1 s) and that of the button (4.2 s), so
    // one wait shows that the flag drops the ad and leaves the button's timing alone.
    world.seconds(4.3);
    EXPECT_FALSE(world.ads().interstitial().has_value());
    EXPECT_TRUE(world.at("/Canvas/Countdown/Close")->activeSelf());
}

// One selected mode and the analytics event expected for it.
struct EventCase {
    int mode;
    const char* event;
};

class ShowAdsEvent : public testing::TestWithParam<EventCase> {};

// The three level keys get different numbers, so the event name tells which key was read: mode 2
// gives 4 from CurrentLevel, mode 3 gives 7 from CurrentLevel_1, mode 4 gives 12 from
// CurrentLevel_2. For mode 1 the expected text has neither level nor mode.
TEST_P(ShowAdsEvent, NamesTheScreenByModeAndLevelAndReplacesTheBanner) {
    PlacementWorld world;
    engine::Prefs::setInt(PrefKeys::SelectedMode, GetParam().mode);
    engine::Prefs::setInt(PrefKeys::CurrentLevel, 4);
    engine::Prefs::setInt(PrefKeys::CurrentLevel_1, 7);
    engine::Prefs::setInt(PrefKeys::CurrentLevel_2, 12);
    // Without a banner already up, the check below that none is left would pass even if the screen
    // hid nothing.
    world.ads().showBanner(0);  // left by the previous screen

    world.at("/Canvas/Screen")->setActive(true);

    // The order counts as well as the presence: the event first, then the old banner goes, then
    // the full-screen ad comes.
    EXPECT_TRUE(testsupport::containsInOrder(
        world.lines(), {std::string("Analytics: ") + GetParam().event, "HideBanner", "ShowInterstitial"}));
    EXPECT_FALSE(world.ads().banner().has_value());
    EXPECT_EQ(world.ads().interstitial()->placement, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowAdsEvent,
                         testing::Values(EventCase{1, "level_screen_"},
                                         EventCase{2, "level_screen_4_mode_number_2"},
                                         EventCase{3, "level_screen_7_mode_number_3"},
                                         EventCase{4, "level_screen_12_mode_number_4"}));

// The first activation finds isBack false, as the fixture left it, and shows just the banner. The
// second one, in the same world, counts as coming back and asks for the interstitial too. A value
// of isBack left by another test would break the first half, which is why the fixture resets it.
TEST(BackToMainMenuAd, TheFirstVisitOfTheMenuShowsNoInterstitial) {
    PlacementWorld world;
    Object* menu = world.at("/Canvas/Menu");
    menu->setActive(true);
    EXPECT_EQ(world.ads().banner(), 4);
    EXPECT_FALSE(world.ads().interstitial().has_value());
    menu->setActive(false);
    menu->setActive(true);
    ASSERT_TRUE(world.ads().interstitial().has_value());
    EXPECT_EQ(world.ads().interstitial()->placement, 4);
}

TEST(Clickbait, TheAdButtonSlowsAndMutesTheGameForAboutASecondOfRealTime) {
    PlacementWorld world;
    Object* buttons = world.at("/Canvas/AdButtons");
    buttons->setActive(true);
    EXPECT_FALSE(world.at("/Canvas/AdButtons/Offer")->activeSelf());

    // Both the component and its method are looked up by name, so renaming either in the code
    // breaks this test at run time and not at compile time.
    buttons->componentByTypeName("Clickbait")->invoke("LoadAdButton");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_TRUE(world.at("/Canvas/AdLoading")->activeSelf());
    EXPECT_EQ(world.ads().interstitial()->placement, 2);
    // The wait has to be in real time. At a scale of 0.1 the 1.1 s run here are just 0.11 s of
    // game time, so a timer on scaled time would still be far from done at the last checks. The
    // two waits put the end between 0.9 and 1.1 s.
    world.seconds(0.9);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    world.seconds(0.2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(world.at("/Canvas/AdLoading")->activeSelf());
}

// Activating the icons object swaps two objects of another branch of the scene, the dialog's Icon
// and Stars, and deactivating it swaps them back.
TEST(Forrateusadicons, IconsStandInForTheDialogsObjectsWhileActive) {
    PlacementWorld world;
    Object* icons = world.at("/Canvas/Icons");
    icons->setActive(true);
    EXPECT_TRUE(world.at("/Canvas/Dialog/Icon")->activeSelf());
    EXPECT_FALSE(world.at("/Canvas/Dialog/Stars")->activeSelf());
    icons->setActive(false);
    EXPECT_FALSE(world.at("/Canvas/Dialog/Icon")->activeSelf());
    EXPECT_TRUE(world.at("/Canvas/Dialog/Stars")->activeSelf());

    // With the dialog closed the dialog's own objects stay hidden.
    icons->setActive(true);
    // activeSelf is an object's own flag, whatever its parent's state. Had the swap back run with
    // the dialog closed, Stars would read true here although nobody could see it.
    world.at("/Canvas/Dialog")->setActive(false);
    icons->setActive(false);
    EXPECT_FALSE(world.at("/Canvas/Dialog/Stars")->activeSelf());
}

// The scale of 0.5 is chosen because it is neither the held 0 nor the usual 1, so the value given
// back can only be the one that was in force before the ad.
TEST(AdTimeHold, AFullScreenAdStopsARunningLevelsTimeAndGivesItBackAsItWas) {
    PlacementWorld world;
    AdTimeHold hold;
    engine::Time::setTimeScale(0.5f);
    hold.update(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    world.ads().showInterstitial(1);
    hold.update(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // The hold must do two things with this foreign change: set the scale to 0 again at the next
    // update, and not take 1 for the value to restore. The check for 0.5 after the ad closes
    // covers the second.
    engine::Time::setTimeScale(1);  // someone else resumes meanwhile: still held
    hold.update(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);

    // Frames go on while the game's time stands still, so the ad can stay up for 2.1 s before it
    // is closed. Closing reports whether it worked, and the checks after it make sense only if it
    // did.
    world.seconds(2.1);
    ASSERT_TRUE(world.ads().closeInterstitial());
    hold.update(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(hold.holding());

    // Not over a level that is not running (not started, or complete).
    world.ads().showInterstitial(1);
    hold.update(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The time scale is global, so the normal value is put back for whatever runs next.
    engine::Time::setTimeScale(1);
}

}  // namespace

// --- the drop-in components, made in code on the placement scene ------------------------

namespace {

// The object is made inactive before the component is added, so activation does not run with unset
// fields. A test calls this, fills in the fields, and then sets the object active.
template <class T>
T* placed(Object* parent, const std::string& name) {
    Object* object = Object::create(name, parent);
    object->setActive(false);
    return object->addComponent<T>();
}

// Each component gets its own placement numbers, so the banner on screen tells who asked for it: 5
// and then 6 for the panel, 7 and then none for the loading screen.
TEST(DropInPlacements, PanelAdsLoadingAdAndPrivacyPolicyAdSwapTheBanner) {
    PlacementWorld world;
    Object* canvas = world.at("/Canvas");
    auto* panel = placed<PanelAds>(canvas, "Panel");
    panel->PanelAdsIndex = 5;
    panel->SmartBannerIndex = 6;
    panel->object().setActive(true);
    EXPECT_EQ(world.ads().banner(), 5);
    EXPECT_EQ(world.ads().interstitial()->placement, 5);
    panel->object().setActive(false);
    EXPECT_EQ(world.ads().banner(), 6);

    auto* loading = placed<LoadingAd>(canvas, "Loading");
    loading->sceneIndex = 7;
    loading->object().setActive(true);
    EXPECT_EQ(world.ads().banner(), 7);
    loading->object().setActive(false);
    EXPECT_FALSE(world.ads().banner().has_value());

    auto* privacy = placed<PrivacyPolicyAd>(canvas, "Privacy");
    // LoadingAd has just left no banner, so one is put up here to give PrivacyPolicyAd something
    // to hide.
    world.ads().showBanner(1);
    privacy->object().setActive(true);
    EXPECT_FALSE(world.ads().banner().has_value());
    // The scene index is left unset on purpose: the component logs that, and the hiding and later
    // return of the banner work all the same.
    EXPECT_TRUE(testsupport::containsInOrder(world.errors(), {"Add Scene Index in PrivacyPolicyAd"}));
    privacy->object().setActive(false);
    EXPECT_EQ(world.ads().banner(), 0);
}

TEST(DropInPlacements, TheIconAdIsRenewedEveryEightSecondsAndTheIconBlinks) {
    PlacementWorld world;
    Object* canvas = world.at("/Canvas");
    auto* icon = placed<ArvestaIconAd>(canvas, "IconAd");
    icon->sceneIndex = 3;
    // Placed under the icon's object, which is still inactive. Activating the parent leaves the
    // child's own flag off, so the two are switched on one by one below.
    auto* swap = placed<SwapIcon>(&icon->object(), "Blink");
    Object* blinking = Object::create("Shown", &swap->object());
    icon->object().setActive(true);
    swap->object().setActive(true);
    ASSERT_EQ(world.ads().iconAds().size(), 1u);
    EXPECT_EQ(world.ads().iconAds()[0].placement, 3);

    // The waits add up from activation: 3.1 s, 3.6 s, 8.1 s and 8.6 s. The child is hidden at the
    // first and back at the second, while the icon ad is gone at the third and renewed at the
    // fourth.
    world.seconds(3.1);
    EXPECT_FALSE(blinking->activeSelf());
    world.seconds(0.5);
    EXPECT_TRUE(blinking->activeSelf());
    world.seconds(4.5);  // 8.1 s: hidden for half a second
    EXPECT_TRUE(world.ads().iconAds().empty());
    world.seconds(0.5);
    EXPECT_EQ(world.ads().iconAds().size(), 1u);

    icon->object().setActive(false);
    EXPECT_TRUE(world.ads().iconAds().empty());
}

TEST(DropInPlacements, TheNativePanelShowsItsCrossAfterFiveSecondsAndReportsTheScene) {
    PlacementWorld world;
    Object* canvas = world.at("/Canvas");
    auto* native = placed<NativePanel>(canvas, "Native");
    // The component gets its cross from outside, so it must be set before the panel is activated.
    native->Cross = Object::create("Cross", &native->object());
    native->Cross->setActive(false);
    native->object().setActive(true);
    world.seconds(4.9);
    EXPECT_FALSE(native->Cross->activeSelf());
    world.seconds(0.2);
    EXPECT_TRUE(native->Cross->activeSelf());
    EXPECT_TRUE(testsupport::containsInOrder(world.lines(), {"Analytics: NativeAd_OnScene-1"}));
    // The cross's own flag is checked, which the hidden panel does not change. It has to be
    // switched off explicitly, or the next showing would start with the cross already there.
    native->object().setActive(false);
    EXPECT_FALSE(native->Cross->activeSelf());
}

TEST(DropInPlacements, LoadingPanelsHideThemselvesAndTheMiniGamesButtonWaitsForItsAd) {
    PlacementWorld world;
    Object* canvas = world.at("/Canvas");
    auto* bar = placed<Loadingbarads>(canvas, "Bar");
    bar->object().setActive(true);
    world.seconds(2.9);
    EXPECT_TRUE(bar->object().activeSelf());
    world.seconds(0.2);
    EXPECT_FALSE(bar->object().activeSelf());

    // Unlike the others this object is active from the start, so loadingPanal must be set before
    // the first frame. That frame puts the canvas behind (-1) and hides the loading panel.
    Object* games = Object::create("MiniGames", canvas);
    auto* order = games->addComponent<engine::Canvas>();
    auto* button = games->addComponent<MiniGamesAds>();
    button->loadingPanal = Object::create("Loading", games);
    world.frames(1, Frame);
    EXPECT_EQ(order->sortOrder, -1);
    EXPECT_FALSE(button->loadingPanal->activeSelf());
    // From the press the ad is due between 2.4 and 2.6 s. Until then the canvas is raised to 100
    // with the loading panel shown, and by 3.1 s both are back as they were.
    button->ShowInterstitial();
    EXPECT_EQ(order->sortOrder, 100);
    EXPECT_TRUE(button->loadingPanal->activeSelf());
    world.seconds(2.4);
    EXPECT_FALSE(world.ads().interstitial().has_value());
    world.seconds(0.2);
    EXPECT_EQ(world.ads().interstitial()->placement, 1);
    world.seconds(0.5);
    EXPECT_EQ(order->sortOrder, -1);
    EXPECT_FALSE(button->loadingPanal->activeSelf());
}

}  // namespace
