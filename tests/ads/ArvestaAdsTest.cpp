// The ad facade: the rewarded-video reward, the shared instance across
// scenes, request order, and failures that never reach the caller.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "ads/AdsConsentFirstController.h"
#include "ads/ArvestaAds.h"
#include "ads/FirstStartScreens.h"
#include "ads/PrivacyManager.h"
#include "platform/files/Settings.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/Services.h"
#include "state/PrefKeys.h"
#include "support/TestWorld.h"

using engine::Log;
using engine::Object;
using engine::Prefs;
using engine::Services;

namespace {

// Writes every call to the log as "sdk: CALL", so the log shows the order of
// the facade's own lines and its calls; throws from every call when failing.
class ScriptedAds : public engine::AdMediationService {
  public:
    explicit ScriptedAds(bool failing) : failing_(failing) {}
    void initialize(bool consent) override {
        call(std::string("initialize ") + (consent ? "yes" : "no"));
    }
    // Without a listener the log line reads "listener none".
    void setRewardListener(Object* listener) override {
        call("listener " + (listener ? listener->name() : "none"));
    }
    void showBanner(int p) override { call("showBanner " + std::to_string(p)); }
    void hideBanner() override { call("hideBanner"); }
    void showInterstitial(int p) override { call("showInterstitial " + std::to_string(p)); }
    // The anchor's name goes into the log line, so the anchor must not be null here or in the icon
    // calls.
    void showNativeAd(Object* a, int p) override {
        call("showNativeAd " + a->name() + " " + std::to_string(p));
    }
    void hideNativeAd(int p) override { call("hideNativeAd " + std::to_string(p)); }
    void showIconAd(Object* a, int p) override {
        call("showIconAd " + a->name() + " " + std::to_string(p));
    }
    void destroyIconAd(Object* a, int p) override {
        call("destroyIconAd " + a->name() + " " + std::to_string(p));
    }
    void loadRewardedVideo(int p) override { call("loadRewardedVideo " + std::to_string(p)); }
    void showRewardedVideo(int p) override { call("showRewardedVideo " + std::to_string(p)); }
    // Answers true, the opposite of what the facade reports with no service, so a test can tell
    // the two apart. isHideAds() answers false for the same purpose.
    bool isRewardedVideoAvailable(int) override {
        call("isRewardedVideoAvailable");
        return true;
    }
    bool isHideAds() override {
        call("isHideAds");
        return false;
    }
    std::string ratingUrl() override {
        call("ratingUrl");
        return "https://rate.example/";
    }
    std::string otherGamesUrl() override {
        call("otherGamesUrl");
        return "https://more.example/";
    }

  private:
    // A failing service throws before it logs, so it leaves no "sdk:" line. The failure test
    // relies on the message starting with "no fill for ".
    void call(const std::string& what) {
        if (failing_) throw std::runtime_error("no fill for " + what);
        Log::info("sdk: " + what);
    }
    bool failing_;
};

// A world with one facade already started. The single frame lets it start against the service
// installed by default, and the capture begins after that, so lines() holds just what the test
// itself causes. Tests that need their own service put it in afterwards.
struct FacadeWorld : testsupport::TestWorld {
    FacadeWorld() {
        holder = Object::create("Ads");
        ads = holder->addComponent<ArvestaAds>();
        frames(1);
        Log::startCapture();
    }
    Object* holder;
    ArvestaAds* ads;
};

// --- the reward -----------------------------------------------------------------------

struct RewardCase {
    const char* name;
    // 0 stands for a player who has not chosen a mode.
    int mode;
    int levels[3];  // "CurrentLevel", "CurrentLevel_1", "CurrentLevel_2"
    int cash;
    int totalLevels;  // -1: not stored
    // Any value but 0 asks for doubling in these rows; one of them uses 2. The test expects 0
    // afterwards in every row.
    int doubleCoins;
    // The facade's level number before the reward. It matters in modes 0 and 1, where the rows
    // expect it to stay as it was.
    int int2Before;
    int cashAfter, totalLevelsAfter, int2After;
    // Doubling rows expect one line, the sum before it is doubled; plain rows expect none.
    std::vector<std::string> logged;
};

// googletest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardTest : public testing::TestWithParam<RewardCase> {};

TEST_P(RewardTest, PaysIntoUserCash) {
    const RewardCase& c = GetParam();
    FacadeWorld world;
    Prefs::setInt(PrefKeys::SelectedMode, c.mode);
    Prefs::setInt(PrefKeys::CurrentLevel, c.levels[0]);
    Prefs::setInt(PrefKeys::CurrentLevel_1, c.levels[1]);
    Prefs::setInt(PrefKeys::CurrentLevel_2, c.levels[2]);
    Prefs::setInt(PrefKeys::UserCash, c.cash);
    // Leaving the key out, rather than storing 1, is what tests the default that readers fall back
    // on.
    if (c.totalLevels >= 0) Prefs::setInt(PrefKeys::totalLevels, c.totalLevels);
    Prefs::setInt(PrefKeys::get_double_coins, c.doubleCoins);
    world.ads->int2 = c.int2Before;

    // Sent to the object by name instead of called directly, so the test also breaks if the facade
    // stops answering to that name.
    EXPECT_EQ(world.holder->sendMessage("onRewardedVideoAdCompleted"), 1);

    EXPECT_EQ(Prefs::getInt(PrefKeys::UserCash), c.cashAfter);
    EXPECT_EQ(Prefs::getInt(PrefKeys::totalLevels, 1), c.totalLevelsAfter);
    EXPECT_EQ(Prefs::getInt(PrefKeys::get_double_coins), 0);
    EXPECT_EQ(world.ads->int2, c.int2After);
    EXPECT_EQ(world.lines(), c.logged);
}

// With doubling, the payout is twice (cash + 200 * int2), where int2 is the mode's stored level
// plus one. Mode 2 at level 4 with 1000 coins: int2 = 5, the sum is 1000 + 1000 = 2000, and 4000
// is stored. In these rows totalLevels rises by one when it equals int2: 5 becomes 6 there, while
// mode 3 keeps 1 beside an int2 of 3. The unused level keys hold other numbers, so reading the
// wrong key changes the sum. The last row adds 500 to INT_MAX - 100 and must stop at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTest,
    testing::Values(
        // name, mode, levels, cash, total, double, int2 before -> cash, total, int2, log
        RewardCase{"PlainVideoAdds500", 2, {4, 0, 0}, 1000, 5, 0, 3, 1500, 5, 3, {}},
        RewardCase{"PlainVideoOnFreshInstall", 0, {0, 0, 0}, 0, -1, 0, 0, 500, 1, 0, {}},
        RewardCase{"Mode2DoublesTheWholeSumAndCountsTheLevel",
                   2,
                   {4, 8, 9},
                   1000,
                   5,
                   1,
                   0,
                   4000,
                   6,
                   5,
                   {"2000"}},
        RewardCase{"Mode3ReadsCurrentLevel_1", 3, {7, 2, 9}, 100, 1, 1, 0, 1400, 1, 3, {"700"}},
        RewardCase{"Mode4ReadsCurrentLevel_2AndTotalLevelsDefaultsTo1",
                   4,
                   {7, 8, 0},
                   0,
                   -1,
                   2,
                   0,
                   400,
                   2,
                   1,
                   {"200"}},
        RewardCase{"Mode1KeepsTheLastLevelNumber", 1, {7, 8, 9}, 50, 3, 1, 3, 1300, 4, 3, {"650"}},
        RewardCase{"NoModeYetDoublesTheBalanceOnly", 0, {7, 8, 9}, 10, -1, 1, 0, 20, 1, 0, {"10"}},
        RewardCase{
            "BalanceNeverWrapsNegative", 2, {0, 0, 0}, INT_MAX - 100, 9, 0, 0, INT_MAX, 9, 0, {}}),
    [](const testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

// --- the shared instance --------------------------------------------------------------

struct SceneFiles {
    // Owns the folder the scene files are written to, so keep this object alive until the last of
    // them is loaded.
    testsupport::TempDir dir;
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::filesystem::path file = dir.path / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is used.
        std::ofstream(file) << text;
        return file;
    }
};

// The first facade must survive the scene change and the newcomer must go, object included.
// Comparing addresses shows that it is the same instance and not a new one with equal values.
TEST(ArvestaAdsInstance, ASecondFacadeInALaterSceneRemovesItsOwnObject) {
    testsupport::TestWorld world;
    SceneFiles files;
    auto first = files.write("First.json", R"({ "name": "First", "objects": [
        { "name": "Ads", "components": [ { "type": "ArvestaAds", "userConsent": true } ] } ] })");
    auto second = files.write("Second.json", R"({ "name": "Second", "objects": [
        { "name": "LaterAds", "components": [ { "type": "ArvestaAds" } ] } ] })");
    ASSERT_TRUE(world.scenes().loadSceneFile(first));
    world.frames(1);
    ArvestaAds* shared = &ArvestaAds::Instance();
    // Rules out a bare instance: the shared facade has to be the one sitting on the scene's
    // object.
    ASSERT_EQ(&shared->object(), engine::find("Ads"));

    ASSERT_TRUE(world.scenes().loadSceneFile(second));
    world.frames(2);
    EXPECT_EQ(engine::find("LaterAds"), nullptr);
    EXPECT_EQ(&ArvestaAds::Instance(), shared);
    EXPECT_EQ(world.engine().findAll<ArvestaAds>().size(), 1u);
    auto lines = world.lines();
    // A count of one shows that the second facade was gone before it could start the service
    // again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Initializing Ad Mediation SDK"), 1);

    // The reward still reaches the first facade, and only it.
    shared->ShowRewardedVideo(1);
    ASSERT_TRUE(engine::DesktopAds::finishRewarded());
    // 500 and not 1000: the finished video was paid once, although two facades had been created.
    EXPECT_EQ(Prefs::getInt(PrefKeys::UserCash), 500);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

TEST(ArvestaAdsInstance, WithoutAFacadeInTheScenesInstanceLogsAndMakesABareOne) {
    testsupport::TestWorld world;
    ArvestaAds& bare = ArvestaAds::Instance();
    EXPECT_EQ(world.errors(),
              std::vector<std::string>{"ArvestaAds: no ArvestaAds object in the loaded scenes"});
    // Asking again must return the same bare facade instead of making another.
    EXPECT_EQ(&ArvestaAds::Instance(), &bare);
    bare.ShowInterstitial(0);  // requests still go to the service
    ASSERT_TRUE(engine::DesktopAds::installed()->interstitial());

    // A real facade that turns up later takes over from the bare one.
    Object* holder = Object::create("Ads");
    ArvestaAds* real = holder->addComponent<ArvestaAds>();
    world.frames(1);
    EXPECT_EQ(&ArvestaAds::Instance(), real);
    // The latecomer's object stays, unlike in the test above: a bare instance does not make a
    // scene's facade a duplicate.
    EXPECT_FALSE(holder->destroyed());
}

// Uses a plain TestWorld because FacadeWorld would have run the facade's first frame before the
// scripted service was in place.
TEST(ArvestaAdsInstance, SceneStartInitialisesWithConsentAndHidesTheBanner) {
    testsupport::TestWorld world;
    // Needed for "initialize yes": the scene's userConsent alone is not enough, as the first row
    // of the consent cases shows.
    Prefs::setInt(PrefKeys::PrivacyAccepted, 1);
    Services::setAds(std::make_shared<ScriptedAds>(false));
    Object* holder = Object::create("Ads");
    holder->addComponent<ArvestaAds>()->userConsent = true;
    world.frames(1);
    // The order matters here: the service is initialised before it gets its listener, and the
    // banner is hidden last.
    EXPECT_EQ(world.lines(),
              (std::vector<std::string>{"Initializing Ad Mediation SDK", "sdk: initialize yes",
                                        "sdk: listener Ads", "HideBanner", "sdk: hideBanner"}));
}

// --- the player's consent --------------------------------------------------------------

struct ConsentCase {
    const char* name;
    // Decides which stored answer counts: "privacy" goes by PrivacyAccepted, "consentSplash" by
    // ConsentAd.
    const char* firstStart;  // the setting ads.firstStart
    int privacyAccepted;
    int consentAd;
    bool sceneConsent;  // userConsent on the scene object
    bool expected;
};

void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentTest : public testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentTest, TheServiceStartsWithTheConsentThePlayerGave) {
    const ConsentCase& c = GetParam();
    testsupport::TestWorld world;
    // The setting and both keys must be in place before the frame below, in which the facade
    // starts the service.
    engine::Settings::shared().set(FirstStartScreens::settingKey, c.firstStart);
    Prefs::setInt(PrefKeys::PrivacyAccepted, c.privacyAccepted);
    Prefs::setInt(PrefKeys::ConsentAd, c.consentAd);
    Object::create("Ads")->addComponent<ArvestaAds>()->userConsent = c.sceneConsent;
    world.frames(1);
    // Without this check, a service that never started could pass the rows that expect no consent.
    ASSERT_TRUE(engine::DesktopAds::installed()->initialized());
    EXPECT_EQ(engine::DesktopAds::installed()->userConsent(), c.expected);
    // The settings object is shared by the whole process, so the value is put back for the tests
    // that follow.
    engine::Settings::shared().set(FirstStartScreens::settingKey, "privacy");
}

// Consent needs both the player's answer and the scene's userConsent. In the rows that turn on the
// player's answer, the key that should be ignored holds the opposite value: "NoticeNotYetAccepted"
// stores ConsentAd 1 and still expects false, so reading the wrong key fails the row. The middle
// row has both answers given and is refused by the scene alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentTest,
    testing::Values(ConsentCase{"NoticeNotYetAccepted", "privacy", 0, 1, true, false},
                    ConsentCase{"NoticeAccepted", "privacy", 1, 0, true, true},
                    ConsentCase{"NoticeAcceptedButTheSceneAsksNone", "privacy", 1, 1, false, false},
                    ConsentCase{"SplashNotYetAgreed", "consentSplash", 1, 0, true, false},
                    ConsentCase{"SplashAgreed", "consentSplash", 0, 1, true, true}),
    [](const testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });

// The shipped consent scene on a first start: the service starts without consent, and again
// with it once the player presses Accept; the facade kept across scenes keeps it.
TEST(ArvestaAdsConsent, AcceptOnTheConsentSceneStartsTheServiceAgainWithConsent) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadScene("Consent")) << testing::PrintToString(world.errors());
    world.frames(2);
    engine::DesktopAds* ads = engine::DesktopAds::installed();
    ASSERT_TRUE(ads->initialized());
    EXPECT_FALSE(ads->userConsent());
    auto* privacy = world.engine().findFirst<PrivacyManager>();
    ASSERT_NE(privacy, nullptr);
    privacy->Accept();
    // Checked with no frame in between: Accept() has to reach the service during the call itself.
    EXPECT_TRUE(ads->userConsent());
    auto lines = world.lines();
    // One start comes from the scene and the other from Accept().
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Initializing Ad Mediation SDK"), 2);
    world.frames(12);
    ASSERT_TRUE(world.scenes().loadScene("MainMenu"));
    world.frames(2);
    // Loading the next scene must not start the service again with the consent lost.
    EXPECT_TRUE(ads->userConsent());
}

// Withdrawing on the consent splash starts the service again without consent.
TEST(ArvestaAdsConsent, WithdrawingStartsTheServiceAgainWithoutConsent) {
    testsupport::TestWorld world;
    engine::Settings::shared().set(FirstStartScreens::settingKey, "consentSplash");
    // The player has already agreed, so the change to false further down can come only from the
    // withdrawal.
    Prefs::setInt(PrefKeys::ConsentAd, 1);
    Object::create("Ads")->addComponent<ArvestaAds>()->userConsent = true;
    world.frames(1);
    EXPECT_TRUE(engine::DesktopAds::installed()->userConsent());
    // Created on its own, without a scene object, so both handlers must work unattached.
    AdsConsentFirstController controller;
    controller.On_withdraw();
    EXPECT_FALSE(engine::DesktopAds::installed()->userConsent());
    // Agreeing again after a withdrawal must restore the consent at once, again without a frame.
    controller.On_consentokMainbutton();
    EXPECT_TRUE(engine::DesktopAds::installed()->userConsent());
    engine::Settings::shared().set(FirstStartScreens::settingKey, "privacy");
}

// --- requests -------------------------------------------------------------------------

TEST(ArvestaAdsRequests, ShowSmartBannerHidesTheBannerBeforeShowingTheNewOne) {
    FacadeWorld world;
    Services::setAds(std::make_shared<ScriptedAds>(false));
    world.ads->ShowSmartBanner(3);
    // There is no "HideBanner" line: the old banner is hidden without the text that HideBanner()
    // logs.
    EXPECT_EQ(world.lines(), (std::vector<std::string>{"sdk: hideBanner", "ShowSmartBanner",
                                                       "sdk: showBanner 3"}));
}

struct Operation {
    const char* name;
    // Every operation is handed the anchor, so one signature fits them all; those that need none
    // leave it unnamed.
    std::function<void(ArvestaAds&, Object* anchor)> call;
    std::vector<std::string>
        logged;  // by the facade, with a working service, then the service's calls
};

void PrintTo(const Operation& o, std::ostream* os) {
    *os << o.name;
}

class OperationTest : public testing::TestWithParam<Operation> {};

// Compares the whole log in order, so an extra, missing or swapped line fails the row.
TEST_P(OperationTest, LogsItsTextThenCallsTheService) {
    FacadeWorld world;
    Services::setAds(std::make_shared<ScriptedAds>(false));
    std::vector<std::string> opened;
    // Opened pages are logged too, which fixes their place among the facade's lines and the
    // service's calls.
    Services::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        Log::info("opened " + url);
        return true;
    });
    Object* anchor = Object::create("Anchor");
    GetParam().call(*world.ads, anchor);
    EXPECT_EQ(world.lines(), GetParam().logged);
}

// Runs each operation twice, first with a service that throws and then with none. Either way the
// caller sees no exception and the log gains exactly one error.
TEST_P(OperationTest, AFailingOrMissingServiceIsOneErrorLineAndTheCallReturns) {
    FacadeWorld world;
    Object* anchor = Object::create("Anchor");
    // The opener succeeds, so the error counted below cannot come from opening a page.
    Services::setUrlOpener([](const std::string&) { return true; });
    Services::setAds(std::make_shared<ScriptedAds>(true));
    EXPECT_NO_THROW(GetParam().call(*world.ads, anchor));
    // One error even for operations that make several service calls, such as ShowSmartBanner: the
    // first exception ends the operation. It is an ASSERT because the next line reads element 0.
    ASSERT_EQ(world.errors().size(), 1u);
    // rfind with position 0 is a prefix test; the rest of the message differs with the call that
    // failed.
    EXPECT_EQ(world.errors()[0].rfind("no fill for ", 0), 0u) << world.errors()[0];

    // Starts a fresh capture, so the comparison below does not see the error from the first half.
    Log::startCapture();
    Services::setAds(nullptr);
    EXPECT_NO_THROW(GetParam().call(*world.ads, anchor));
    EXPECT_EQ(world.errors(), std::vector<std::string>{"no ad mediation service"});
}

// The facade's own text does not come first in every row: ShowSmartBanner hides the old banner
// before it, and RateUs logs after the page has opened. The initializeAds row expects "no" because
// FacadeWorld stores no consent, and it lacks the "Initializing Ad Mediation SDK" line that a
// scene start logs.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationTest,
    testing::Values(
        Operation{"ShowSmartBanner",
                  [](ArvestaAds& a, Object*) { a.ShowSmartBanner(2); },
                  {"sdk: hideBanner", "ShowSmartBanner", "sdk: showBanner 2"}},
        Operation{"HideBanner",
                  [](ArvestaAds& a, Object*) { a.HideBanner(); },
                  {"HideBanner", "sdk: hideBanner"}},
        Operation{"ShowInterstitial",
                  [](ArvestaAds& a, Object*) { a.ShowInterstitial(1); },
                  {"ShowInterstitial", "sdk: showInterstitial 1"}},
        Operation{"ShowNativeAd",
                  [](ArvestaAds& a, Object* anchor) { a.ShowNativeAd(anchor, 0); },
                  {"ShowNativeAd", "sdk: showNativeAd Anchor 0"}},
        Operation{"HideNativeAd",
                  [](ArvestaAds& a, Object*) { a.HideNativeAd(1); },
                  {"HideNativeAd", "sdk: hideNativeAd 1"}},
        Operation{"ShowAdIcon",
                  [](ArvestaAds& a, Object* anchor) { a.ShowAdIcon(anchor, 2); },
                  {"ShowAdIcon", "sdk: showIconAd Anchor 2"}},
        Operation{"HideAdIcon",
                  [](ArvestaAds& a, Object* anchor) { a.HideAdIcon(anchor, 2); },
                  {"HideAdIcon", "sdk: destroyIconAd Anchor 2"}},
        Operation{"MoreAppsShowAdIcon",
                  [](ArvestaAds& a, Object* anchor) { a.MoreAppsShowAdIcon(anchor, 3); },
                  {"MoreAppsShowAdIcon", "sdk: showIconAd Anchor 3"}},
        Operation{"MoreAppsHideAdIcon",
                  [](ArvestaAds& a, Object* anchor) { a.MoreAppsHideAdIcon(anchor, 3); },
                  {"MoreAppsHideAdIcon", "sdk: destroyIconAd Anchor 3"}},
        Operation{"LoadRewardedVideo",
                  [](ArvestaAds& a, Object*) { a.LoadRewardedVideo(1); },
                  {"ShowRewardedVideo", "sdk: loadRewardedVideo 1"}},
        Operation{"ShowRewardedVideo",
                  [](ArvestaAds& a, Object*) { a.ShowRewardedVideo(0); },
                  {"ShowRewardedVideo", "sdk: showRewardedVideo 0"}},
        Operation{"RateUs",
                  [](ArvestaAds& a, Object*) { a.RateUs(); },
                  {"sdk: ratingUrl", "opened https://rate.example/", "RateUs"}},
        Operation{"MoreApps",
                  [](ArvestaAds& a, Object*) { a.MoreApps(); },
                  {"MoreApps", "sdk: otherGamesUrl", "opened https://more.example/"}},
        Operation{"initializeAds",
                  [](ArvestaAds& a, Object*) { a.initializeAds(); },
                  {"sdk: initialize no", "sdk: listener Ads", "HideBanner", "sdk: hideBanner"}}),
    [](const testing::TestParamInfo<Operation>& info) { return info.param.name; });

// With no service the answers must flip: no video is available and ads count as hidden.
// ScriptedAds gives the opposite of both, so neither result can be a leftover from it.
TEST(ArvestaAdsRequests, QueriesAnswerWithoutLoggingAndAMissingServiceMeansNoAds) {
    FacadeWorld world;
    Services::setAds(std::make_shared<ScriptedAds>(false));
    EXPECT_TRUE(world.ads->IsRewardedVideoAvailable(0));
    EXPECT_FALSE(world.ads->IsHideAds());
    Services::setAds(nullptr);
    EXPECT_FALSE(world.ads->IsRewardedVideoAvailable(0));
    EXPECT_TRUE(world.ads->IsHideAds());
    // Two lines for four queries: those made without a service add nothing here.
    EXPECT_EQ(world.lines(),
              (std::vector<std::string>{"sdk: isRewardedVideoAvailable", "sdk: isHideAds"}));
}

// Tells two failures apart: an opener that reports false, and no opener at all. Each has its own
// message.
TEST(ArvestaAdsRequests, APageThatDoesNotOpenIsAnErrorLine) {
    FacadeWorld world;
    Services::setUrlOpener([](const std::string&) { return false; });
    world.ads->RateUs();
    EXPECT_EQ(world.errors(), std::vector<std::string>{"the rating page did not open"});
    // An empty function takes the opener away.
    Services::setUrlOpener({});
    Log::startCapture();
    world.ads->MoreApps();
    EXPECT_EQ(world.errors(), std::vector<std::string>{"no URL opener is installed"});
}

// --- rewarded videos end to end, with the desktop house ads -----------------------------

TEST(ArvestaAdsRewarded, AVideoWatchedToTheEndPays500AndASkippedOneNothing) {
    FacadeWorld world;
    engine::Time::setTimeScale(0);  // ads play while the game is paused
    world.ads->ShowRewardedVideo(1);
    // 49 frames of 0.1 s make 4.9 s, just short of the end, so nothing may be paid yet; the next
    // frame reaches 5 s and pays.
    world.frames(49, 0.1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::UserCash), 0);
    world.frames(1, 0.1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::UserCash), 500);

    world.ads->ShowRewardedVideo(1);
    // Skipped after 3 s. The 30 frames that follow bring the total to 6 s, past the full length,
    // so a skipped video that went on counting would show up as 1000 coins.
    world.frames(30, 0.1);
    // Also proves that a video was still running at this point; otherwise the unchanged balance
    // would mean little.
    ASSERT_TRUE(engine::DesktopAds::skipRewarded());
    world.frames(30, 0.1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::UserCash), 500);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

}  // namespace
