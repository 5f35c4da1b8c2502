// The desktop house ads as plain state: clocks in real time, one full-screen
// ad at a time, rewards delivered to the listener only when watched to the
// end, placements from the settings, --no-ads, anchors and automation.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/files/Settings.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

using engine::DesktopAds;
using engine::Object;

namespace {

// Stands in for the game object that pays out rewards. Its count tells a reward delivered once
// from one delivered twice or not at all.
class RewardCounter : public engine::Behaviour {
  public:
    int rewards = 0;
    static void describe(engine::TypeBuilder<RewardCounter>& t) {
        // setRewardListener gets a plain Object, so the registered name is what links a finished
        // video to this method. The string has to stay as it is even if the method is renamed.
        t.op("onRewardedVideoAdCompleted", &RewardCounter::onRewardedVideoAdCompleted);
    }
    void onRewardedVideoAdCompleted() { ++rewards; }
};
BUSLINE_COMPONENT(RewardCounter)

DesktopAds::Placements fewPlacements() {
    // The lists differ on purpose: 2 is an interstitial placement but no banner, 0 a banner but no
    // interstitial. A request checked against the wrong list would be noticed. A list left unset
    // would accept any index.
    DesktopAds::Placements p;
    p.banner = std::set<int>{0, 1};
    p.interstitial = std::set<int>{1, 2};
    p.native = std::set<int>{0};
    p.icon = std::set<int>{3};
    p.rewarded = std::set<int>{0, 1};
    return p;
}

class DesktopAdsTest : public testing::Test {
  protected:
    void SetUp() override {
        ads = std::make_shared<DesktopAds>(fewPlacements(), "market://details?id=a.b", "");
        // Installing the object is what lets the static controls find it; ads keeps a second
        // share, so the tests can still inspect it after it is uninstalled.
        engine::Services::setAds(ads);
        listener = Object::create("Ads")->addComponent<RewardCounter>();
        ads->setRewardListener(&listener->object());
        engine::Time::setTimeScale(0);  // ads run in real time, also while the game is paused
    }
    // Both settings are static and outlive the fixture. Without this reset, a test that turns ads
    // off or automates videos would change the tests that run after it.
    void TearDown() override {
        DesktopAds::setNoAds(false);
        DesktopAds::setRewardedAutomation(DesktopAds::RewardedAutomation::Watch);
    }
    // Declared first, so it exists before SetUp creates objects and outlasts the other members.
    testsupport::TestWorld world;
    std::shared_ptr<DesktopAds> ads;
    // Owned by its object and not by the fixture; it dangles once a test destroys that object.
    RewardCounter* listener = nullptr;
};

TEST_F(DesktopAdsTest, TheInterstitialClosesOnlyAfterTwoRealSeconds) {
    ads->showInterstitial(2);
    // 19 frames of 0.1 s make 1.9 s, just short of the two seconds; the single frame below
    // completes them. The time scale is 0, so only real time can be counting.
    world.frames(19, 0.1);
    EXPECT_FALSE(ads->interstitialClosable());
    EXPECT_FALSE(ads->closeInterstitial());
    world.frames(1, 0.1);
    EXPECT_TRUE(ads->closeInterstitial());
    EXPECT_FALSE(ads->interstitial());
    // With no ad up there is nothing to close, and the answer is false, not an exception.
    EXPECT_FALSE(ads->closeInterstitial());
}

TEST_F(DesktopAdsTest, ARewardedVideoWatchedForFiveSecondsIsDeliveredOnce) {
    ads->showRewardedVideo(1);
    world.frames(49, 0.1);
    ASSERT_TRUE(ads->rewarded());
    // 49 frames make 4.9 of the 5 seconds. The tolerance absorbs the rounding of 49 added steps of
    // 0.1.
    EXPECT_NEAR(ads->rewarded()->remaining(), 0.1, 1e-6);
    EXPECT_EQ(listener->rewards, 0);
    world.frames(1, 0.1);
    EXPECT_FALSE(ads->rewarded());
    // Six more seconds, longer than a whole video, in which a second delivery would show up.
    world.frames(60, 0.1);
    EXPECT_EQ(listener->rewards, 1);
}

TEST_F(DesktopAdsTest, ASkippedVideoDeliversNothing) {
    ads->showRewardedVideo(0);
    // 4.5 s in, the video is close to its end but not there. The 60 frames further down run well
    // past the five-second mark, where a clock that had not stopped would still pay.
    world.frames(45, 0.1);
    EXPECT_TRUE(ads->skipVideo());
    EXPECT_FALSE(ads->skipVideo());
    world.frames(60, 0.1);
    EXPECT_EQ(listener->rewards, 0);
}

TEST_F(DesktopAdsTest, OneFullScreenAdAtATime) {
    ads->showInterstitial(1);
    // A second full-screen request throws instead of replacing the first. It is tried in both
    // directions, with an interstitial up and with a video up.
    EXPECT_THROW(ads->showRewardedVideo(0), std::runtime_error);
    EXPECT_THROW(ads->showInterstitial(2), std::runtime_error);
    world.frames(20, 0.1);
    ASSERT_TRUE(ads->closeInterstitial());
    ads->showRewardedVideo(0);
    EXPECT_THROW(ads->showInterstitial(1), std::runtime_error);
}

TEST_F(DesktopAdsTest, ACompletedVideoWithoutItsListenerIsAnErrorLine) {
    ads->showRewardedVideo(0);
    // The listener goes while the video is playing. The end of the video comes inside a frame,
    // with no caller to catch an exception, so the problem becomes an error line.
    engine::destroy(&listener->object());
    world.frames(50, 0.1);
    EXPECT_EQ(world.errors(),
              std::vector<std::string>{
                  "house ads: a rewarded video was watched to the end but nobody listens for it"});
}

TEST_F(DesktopAdsTest, OneBannerAtATime) {
    ads->showBanner(0);
    // Unlike the full-screen ads, a second banner takes the place of the first without an error.
    ads->showBanner(1);
    EXPECT_EQ(ads->banner(), 1);
    ads->hideBanner();
    EXPECT_FALSE(ads->banner());
    ads->hideBanner();  // nothing to hide is no failure
}

TEST_F(DesktopAdsTest, AnchoredAdsGoWithTheirAnchor) {
    Object* first = Object::create("First");
    Object* second = Object::create("Second");
    ads->showNativeAd(first, 0);
    ads->showNativeAd(second, 0);  // one native ad per placement: it moves
    ads->showIconAd(first, 3);
    // Icon ads are kept per pair of anchor and placement: this repeat adds nothing, while the same
    // placement at another anchor does, which gives two.
    ads->showIconAd(first, 3);
    ads->showIconAd(second, 3);
    ASSERT_EQ(ads->nativeAds().size(), 1u);
    EXPECT_EQ(ads->nativeAds()[0].anchor.get(), second);
    EXPECT_EQ(ads->iconAds().size(), 2u);

    ads->destroyIconAd(first, 0);  // another placement: stays
    EXPECT_EQ(ads->iconAds().size(), 2u);
    ads->destroyIconAd(first, 3);
    ASSERT_EQ(ads->iconAds().size(), 1u);
    EXPECT_EQ(ads->iconAds()[0].anchor.get(), second);

    // Second now holds the native ad and the remaining icon ad, so both lists must be empty after
    // one frame.
    engine::destroy(second);
    world.frames(1);
    EXPECT_TRUE(ads->nativeAds().empty());
    EXPECT_TRUE(ads->iconAds().empty());
    EXPECT_THROW(ads->showNativeAd(nullptr, 0), std::runtime_error);
}

// --- requests that fail ---------------------------------------------------------------

struct Request {
    const char* name;
    // One signature for the different requests; those that need no anchor ignore the Object.
    std::function<void(DesktopAds&, Object*, int placement)> call;
    // An index that fewPlacements has for this kind of ad, and one that it does not have.
    int listed, unlisted;
    const char* unlistedMessage;
    const char* noAdsMessage;
};

void PrintTo(const Request& r, std::ostream* os) {
    *os << r.name;
}

class DesktopAdsRequest : public DesktopAdsTest, public testing::WithParamInterface<Request> {};

// Gives the text of what f throws, or the fallback at the end if it returns normally. Only
// std::exception types are caught; others go on to the test framework.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_P(DesktopAdsRequest, FailsAtAPlacementTheSettingsDoNotList) {
    const Request& r = GetParam();
    Object* anchor = Object::create("Anchor");
    EXPECT_EQ(messageOf([&] { r.call(*ads, anchor, r.listed); }), "");
    // Clears whatever the first request put up. A video is skipped; an interstitial needs 20
    // frames, two seconds, before it can close. Otherwise the next call could fail because a
    // full-screen ad is up and not because of its placement. The results are ignored, as most
    // cases have nothing to clear.
    ads->skipVideo();
    world.frames(20, 0.1);
    ads->closeInterstitial();
    EXPECT_EQ(messageOf([&] { r.call(*ads, anchor, r.unlisted); }), r.unlistedMessage);
}

TEST_P(DesktopAdsRequest, FailsWithNoAdsAvailable) {
    const Request& r = GetParam();
    // The request uses a listed placement, so the missing ads are the only reason left for it to
    // fail.
    DesktopAds::setNoAds(true);
    EXPECT_EQ(messageOf([&] { r.call(*ads, Object::create("Anchor"), r.listed); }), r.noAdsMessage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopAdsRequest,
    testing::Values(
        Request{"Banner", [](DesktopAds& a, Object*, int p) { a.showBanner(p); }, 1, 2,
                "house ads: no banner placement 2",
                "house ads: no ads available (banner at placement 1)"},
        Request{"Interstitial", [](DesktopAds& a, Object*, int p) { a.showInterstitial(p); }, 2, 0,
                "house ads: no interstitial placement 0",
                "house ads: no ads available (interstitial at placement 2)"},
        Request{"Native", [](DesktopAds& a, Object* o, int p) { a.showNativeAd(o, p); }, 0, 1,
                "house ads: no native ad placement 1",
                "house ads: no ads available (native ad at placement 0)"},
        Request{"Icon", [](DesktopAds& a, Object* o, int p) { a.showIconAd(o, p); }, 3, -1,
                "house ads: no icon ad placement -1",
                "house ads: no ads available (icon ad at placement 3)"},
        Request{"LoadRewarded", [](DesktopAds& a, Object*, int p) { a.loadRewardedVideo(p); }, 0, 2,
                "house ads: no rewarded video placement 2",
                "house ads: no ads available (rewarded video at placement 0)"},
        Request{"ShowRewarded", [](DesktopAds& a, Object*, int p) { a.showRewardedVideo(p); }, 1, 5,
                "house ads: no rewarded video placement 5",
                "house ads: no ads available (rewarded video at placement 1)"}),
    [](const testing::TestParamInfo<Request>& info) { return info.param.name; });

TEST_F(DesktopAdsTest, WithNoAdsHidingStillWorksAndTheQueriesSaySo) {
    ads->showBanner(0);
    EXPECT_TRUE(ads->isRewardedVideoAvailable(0));
    // Asking about an unlisted placement answers false, whereas showing it throws.
    EXPECT_FALSE(ads->isRewardedVideoAvailable(7));
    EXPECT_FALSE(ads->isHideAds());
    DesktopAds::setNoAds(true);
    EXPECT_NO_THROW(ads->hideBanner());
    EXPECT_NO_THROW(ads->hideNativeAd(0));
    EXPECT_FALSE(ads->isRewardedVideoAvailable(0));
    EXPECT_TRUE(ads->isHideAds());
}

TEST_F(DesktopAdsTest, PageAddressesComeFromTheSettingsAndAnEmptyOneFails) {
    EXPECT_EQ(ads->ratingUrl(), "market://details?id=a.b");
    EXPECT_EQ(messageOf([&] { ads->otherGamesUrl(); }),
              "house ads: no other-games page address (setting ads.otherGamesUrl)");
}

TEST(DesktopAdsPlacements, AMissingListTakesEveryIndexAndABadOneIsAnErrorLine) {
    testsupport::TestWorld world;
    engine::Settings settings;
    // Three cases at once: banner is a good list, icon has one bad element, native is no list at
    // all. The interstitial list is missing, which is not an error.
    ASSERT_TRUE(settings.loadText(R"({"ads": {"placements": {"banner": [0, 4], "icon": [1, "two"],
                                     "native": 3}}})",
                                  "test"));
    DesktopAds::Placements p = DesktopAds::Placements::fromSettings(settings);
    EXPECT_EQ(p.banner, (std::set<int>{0, 4}));
    // The one bad element, "two", discards the whole list, the valid 1 included, so placement 99
    // is accepted further down.
    EXPECT_FALSE(p.icon);
    EXPECT_FALSE(p.native);
    EXPECT_FALSE(p.interstitial);
    // The comparison includes the order: native is reported before icon, although the text has
    // them the other way round.
    EXPECT_EQ(world.errors(),
              (std::vector<std::string>{"settings: ads.placements.native is not a list of whole "
                                        "numbers; every placement index is taken",
                                        "settings: ads.placements.icon is not a list of whole "
                                        "numbers; every placement index is taken"}));
    DesktopAds ads(p, "", "");
    EXPECT_NO_THROW(ads.showIconAd(Object::create("Anchor"), 99));
    EXPECT_THROW(ads.showBanner(1), std::runtime_error);
}

// --- automation -----------------------------------------------------------------------

TEST_F(DesktopAdsTest, AutomationFinishesOrSkipsTheVideoAtItsFirstFrame) {
    DesktopAds::setRewardedAutomation(DesktopAds::RewardedAutomation::Finish);
    ads->showRewardedVideo(0);
    // A single frame of 0.1 s, far from the five seconds, so the reward can only come from the
    // automation.
    world.frames(1, 0.1);
    EXPECT_EQ(listener->rewards, 1);
    DesktopAds::setRewardedAutomation(DesktopAds::RewardedAutomation::Skip);
    ads->showRewardedVideo(0);
    world.frames(1, 0.1);
    EXPECT_FALSE(ads->rewarded());
    EXPECT_EQ(listener->rewards, 1);
    EXPECT_EQ(DesktopAds::parseRewardedAutomation("skip"), DesktopAds::RewardedAutomation::Skip);
    // The match is case-sensitive: "Skip" yields no value.
    EXPECT_FALSE(DesktopAds::parseRewardedAutomation("Skip"));
}

TEST_F(DesktopAdsTest, TheStaticControlsActOnTheInstalledStandInOnly) {
    ads->showRewardedVideo(0);
    EXPECT_TRUE(DesktopAds::finishRewarded());
    // No frame has run since the call, so finishing delivers the reward at once.
    EXPECT_EQ(listener->rewards, 1);
    EXPECT_FALSE(DesktopAds::finishRewarded());
    ads->showRewardedVideo(0);
    engine::Services::setAds(nullptr);
    // The object still lives through the fixture's share and has a video up, but the static call
    // no longer finds it, and the video stays.
    EXPECT_FALSE(DesktopAds::skipRewarded());
    EXPECT_TRUE(ads->rewarded());
}

}  // namespace
