// What the house ads look like over the game: the banner strip at the bottom
// across scene changes, full-screen ads that take the pointer, the
// interstitial's close button, the rewarded countdown and Skip, native and
// icon ads inside their anchors, and the games-service panel.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/GamesServicePanel.h"
#include "platform/services/HouseAdArt.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

using engine::DesktopAds;
using engine::Object;

namespace {

// Counts delivered rewards, so that a skipped video can be told from one watched to its end.
class RewardTally : public engine::Behaviour {
  public:
    int rewards = 0;
    static void describe(engine::TypeBuilder<RewardTally>& t) {
        t.op("onRewardedVideoAdCompleted", &RewardTally::onRewardedVideoAdCompleted);
    }
    void onRewardedVideoAdCompleted() { ++rewards; }
};
BUSLINE_COMPONENT(RewardTally)

glm::vec2 centreOf(const Object* o) {
    auto c = o->component<engine::UiRect>()->screenCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (0, 0) and (1280, 720)
    // give (640, 360).
    return (c[0] + c[2]) * 0.5f;
}

// A game screen for the ads to cover: a canvas with a clickable button and a reward listener. The
// button's click count shows whether a tap got through to the game.
struct OverlayWorld : testsupport::TestWorld {
    OverlayWorld() {
        // A fixed size makes the corner positions below predictable.
        engine::Screen::setSize(1280, 720);
        // The world's own installed ads; the pointer is borrowed, so it holds only while they stay
        // installed.
        ads = DesktopAds::installed();
        Object* canvas = Object::create("GameCanvas");
        canvas->addComponent<engine::Canvas>();
        gameButton = Object::create("Play", canvas);
        gameButton->addComponent<engine::UiRect>()->size = {400, 200};
        gameButton->addComponent<engine::Image>();
        // The listener captures this, so an OverlayWorld must not be copied or moved.
        gameButton->addComponent<engine::Button>()->clickListeners.add([this] { ++gameClicks; });
        tally = Object::create("Listener")->addComponent<RewardTally>();
        ads->setRewardListener(&tally->object());
    }
    // Looked up afresh at each call, since the overlay object is made only when an ad first comes
    // up; until then the result is null.
    engine::HouseAdOverlay* overlay() const {
        Object* o = world().find("HouseAds");
        return o ? o->component<engine::HouseAdOverlay>() : nullptr;
    }
    engine::Engine& world() const { return runtime->engine(); }
    void tap(glm::vec2 at) {
        engine::UiSystem::current()->scriptedPointers().tap(0, at);
        // The tap takes effect in a frame, and this one also moves the ad clocks on by 0.01 s.
        frames(1, 0.01);
    }
    DesktopAds* ads;
    Object* gameButton;
    RewardTally* tally;
    int gameClicks = 0;
};

TEST(HouseAdOverlay, TheBannerIsAStripAlongTheBottomOverEveryScene) {
    OverlayWorld w;
    w.frames(1);
    EXPECT_EQ(w.overlay(), nullptr);  // nothing is made before an ad is up
    w.ads->showBanner(4);
    w.frames(1);
    ASSERT_TRUE(w.overlay());
    Object* banner = w.overlay()->bannerView();
    ASSERT_TRUE(banner->activeInHierarchy());
    auto corners = banner->component<engine::UiRect>()->screenCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0);
    EXPECT_FLOAT_EQ(corners[0].y, 0);
    EXPECT_FLOAT_EQ(corners[2].x, 1280);
    // The strip's height is only bounded, between 40 and 200 pixels, so the layout may change a
    // little without breaking the test.
    EXPECT_GT(corners[2].y, 40);
    EXPECT_LT(corners[2].y, 200);
    // An active view could still draw nothing, so this looks for the picture of placement 4 in the
    // batches of the current draw list.
    auto drawn = [] {
        auto picture = engine::HouseAdArt::banner(engine::HouseAdArt::gameFor(4));
        for (const auto& batch : engine::UiSystem::current()->drawList().batches())
            if (batch.texture == picture) return true;
        return false;
    };
    EXPECT_TRUE(drawn());

    testsupport::TempDir dir;
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir.path / "Next.json")
        << R"({ "name": "Next", "objects": [ { "name": "Only" } ] })";
    ASSERT_TRUE(w.scenes().loadSceneFile(dir.path / "Next.json"));
    w.frames(1);
    // The new scene contains only the object Only, so the overlay must have outlived the change,
    // with the banner still up.
    ASSERT_TRUE(w.overlay());
    EXPECT_TRUE(w.overlay()->bannerView()->activeInHierarchy());
    EXPECT_TRUE(drawn());

    w.ads->hideBanner();
    w.frames(1);
    // The overlay itself stays after hiding; only its banner view is switched off.
    EXPECT_FALSE(w.overlay()->bannerView()->activeInHierarchy());
    EXPECT_FALSE(drawn());
}

TEST(HouseAdOverlay, TheInterstitialTakesThePointerAndClosesAfterTwoSeconds) {
    OverlayWorld w;
    w.ads->showInterstitial(1);
    w.frames(1, 0.1);
    engine::HouseAdOverlay* overlay = w.overlay();
    ASSERT_TRUE(overlay && overlay->interstitialView()->activeInHierarchy());
    // After one frame 1.9 s are left, and the label rounds up to 2.
    EXPECT_EQ(overlay->closeLabel()->text, "Close in 2");
    glm::vec2 close = centreOf(&overlay->closeButton()->object());

    // Too early to close, so this tap has no effect. The next one lands on the game's button
    // behind the ad and must not reach it.
    w.tap(close);
    w.tap(centreOf(w.gameButton));
    EXPECT_TRUE(w.ads->interstitial());
    EXPECT_EQ(w.gameClicks, 0);

    // 0.1 s, two taps of 0.01 s and 1.9 s add up to 2.02 s, just past the two seconds.
    w.frames(19, 0.1);
    EXPECT_EQ(overlay->closeLabel()->text, "Close \u00d7");
    w.tap(close);
    EXPECT_FALSE(w.ads->interstitial());
    EXPECT_FALSE(overlay->interstitialView()->activeInHierarchy());
    // The same tap as before now counts, which shows that the ad gave the pointer back when it
    // closed.
    w.tap(centreOf(w.gameButton));
    EXPECT_EQ(w.gameClicks, 1);
}

TEST(HouseAdOverlay, TheRewardedVideoCountsDownAndSkipPaysNothing) {
    OverlayWorld w;
    // Pauses the game, so that only real time can drive the countdown.
    engine::Time::setTimeScale(0);
    w.ads->showRewardedVideo(0);
    w.frames(1, 0.1);
    engine::HouseAdOverlay* overlay = w.overlay();
    ASSERT_TRUE(overlay && overlay->rewardedView()->activeInHierarchy());
    EXPECT_EQ(overlay->countdownLabel()->text, "Reward in 5");
    // 2.1 s have passed and 2.9 s are left, which rounds up to 3.
    w.frames(20, 0.1);
    EXPECT_EQ(overlay->countdownLabel()->text, "Reward in 3");
    w.tap(centreOf(&overlay->skipButton()->object()));
    EXPECT_FALSE(overlay->rewardedView()->activeInHierarchy());
    // Six more seconds go well past the point where the skipped video would have ended.
    w.frames(60, 0.1);
    EXPECT_EQ(w.tally->rewards, 0);

    w.ads->showRewardedVideo(0);
    // 50 frames of 0.1 s are the full five seconds. The last of them both pays the reward and
    // hides the view.
    w.frames(50, 0.1);
    EXPECT_EQ(w.tally->rewards, 1);
    EXPECT_FALSE(overlay->rewardedView()->activeInHierarchy());
}

TEST(HouseAdOverlay, NativeAndIconAdsFillTheirAnchors) {
    OverlayWorld w;
    Object* slot = w.gameButton;
    Object* iconSlot = Object::create("IconSlot", w.gameButton->parent());
    // The icon anchor gets a size and place unlike the button's, so an ad laid out against the
    // wrong anchor would have different corners.
    auto* iconRect = iconSlot->addComponent<engine::UiRect>();
    iconRect->size = {90, 90};
    iconSlot->transform().setLocalPosition({400, 200, 0});
    w.ads->showNativeAd(slot, 0);
    w.ads->showIconAd(iconSlot, 1);
    w.frames(1);
    // The ads are children of their anchors and take exactly their corners.
    Object* native = slot->childNamed("HouseNativeAd");
    Object* icon = iconSlot->childNamed("HouseIconAd");
    ASSERT_TRUE(native && icon);
    EXPECT_EQ(native->component<engine::UiRect>()->screenCorners(),
              slot->component<engine::UiRect>()->screenCorners());
    EXPECT_EQ(icon->component<engine::UiRect>()->screenCorners(), iconRect->screenCorners());

    w.ads->hideNativeAd(0);
    w.ads->destroyIconAd(iconSlot, 1);
    w.frames(1);
    // Unlike the banner view, these are removed and not just switched off, so the lookup by name
    // finds nothing.
    EXPECT_EQ(slot->childNamed("HouseNativeAd"), nullptr);
    EXPECT_EQ(iconSlot->childNamed("HouseIconAd"), nullptr);
    EXPECT_TRUE(w.errors().empty()) << testing::PrintToString(w.errors());
}

TEST(GamesServicePanel, ShowsTheOpenViewUntilClosed) {
    OverlayWorld w;
    auto games = std::make_shared<engine::LocalGamesService>(
        std::vector<std::string>{"first", "second"}, "board");
    engine::Services::setGames(games);
    // Signs in before reporting progress and scores; the null arguments mean that no callback is
    // wanted.
    games->authenticate(nullptr);
    games->reportProgress("first", 100, nullptr);
    // Progress is in percent: 100 counts as unlocked, while 40.5 appears in the list as "40 %",
    // without its fraction.
    games->reportProgress("second", 40.5, nullptr);
    games->reportScore(12345, "board", nullptr);
    games->showAchievements();
    w.frames(1);
    Object* root = w.world().find("GamesServiceViews");
    ASSERT_TRUE(root);
    auto* panel = root->component<engine::GamesServicePanel>();
    ASSERT_TRUE(panel->panel()->activeInHierarchy());
    EXPECT_EQ(panel->title()->text, "Achievements");
    EXPECT_EQ(panel->rows()->text, "first    unlocked\nsecond    40 %");

    // The open panel changes over to the new view; the pointer taken earlier remains valid.
    games->showLeaderboard();
    w.frames(1);
    EXPECT_EQ(panel->title()->text, "Leaderboard");
    EXPECT_EQ(panel->rows()->text, "board\nLocal player    12345");

    // Closing has to reach the service as well as the panel: were its view to stay set, the panel
    // would have a reason to show again.
    w.tap(centreOf(&panel->closeButton()->object()));
    EXPECT_EQ(games->view(), engine::LocalGamesService::View::None);
    EXPECT_FALSE(panel->panel()->activeInHierarchy());
}

}  // namespace
