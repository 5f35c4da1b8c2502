// The consent splash on a fixture scene with the shipped pictures and
// wording: the first start's pictures, the tick box, OK ticked or not, the
// hand-over to build index 1 after 6 s, and the second start.
#include <gtest/gtest.h>

#include "AdServer.h"
#include "ads/FirstStartScreens.h"
#include "ads/PrivacyTextGetter.h"
#include "ads/Privacy_PolicyUIText.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/files/Paths.h"
#include "platform/files/Settings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LineMatchers.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// Drives the consent scene frame by frame in simulated time and reads back which objects are
// active, their pictures and the stored preference. A test builds this world, sets the ConsentAd
// preference if it plays a later start, calls load(), and then mixes press() with frames(). The
// preference has to come before load(), because the scene picks its path from it. The constructor
// clears state held in statics, which would otherwise carry over from an earlier test in the same
// process.
struct ConsentWorld : testsupport::TestWorld {
    ConsentWorld() {
        adstest::resetAdState();
        Privacy_PolicyUIText::check = false;
        Privacy_PolicyUIText::result.clear();
    }
    void load() {
        // The ASSERT macros need a function that returns void, and a failed one leaves just
        // load(), with canvas as it was.
        ASSERT_TRUE(scenes().loadSceneFile(testsupport::testDir() / "ads/ConsentScene.json"))
            << testing::PrintToString(errors());
        // Looked up on each load, because the wording test loads the scene twice and has to see
        // the second set of objects.
        canvas = engine::Engine::current().activeScene().rootNamed("ConsentSplash");
    }
    Object* at(const std::string& name) { return canvas->childNamed(name); }
    engine::Image* picture(const std::string& name) { return at(name)->component<engine::Image>(); }
    // Calls the handler by its name on the controller, so it takes effect at once, without a frame
    // or a pointer event.
    void press(const std::string& button) {
        canvas->componentByTypeName(
            "AdsConsentFirstController")->invoke(button);
    }
    // Runs until every picture of the first start has loaded.
    void loadPictures() {
        // Gives up after 200 frames, 4 s of simulated time; the ASSERT then reports the absent
        // picture.
        for (int i = 0; i < 200 && !picture("Tick")->sprite(); ++i) frames(1, 0.02);
        ASSERT_NE(picture("Tick")->sprite(), nullptr);
    }
    // Null until load() has run; at(), picture() and press() dereference it unchecked.
    Object* canvas = nullptr;
};

TEST(AdsConsentFirstController, FirstStartShowsTheConsentPicturesAndTheTickBoxShowsTheSecond) {
    ConsentWorld world;
    world.load();
    world.loadPictures();

    // The splash is hidden but already has its picture, so it can appear as soon as OK is pressed.
    EXPECT_FALSE(world.at("Splash")->activeSelf());
    EXPECT_NE(world.picture("Splash")->sprite(), nullptr);
    EXPECT_TRUE(world.at("Untick")->activeSelf());
    EXPECT_TRUE(world.picture("Untick")->enabled());
    EXPECT_EQ(world.picture("Untick")->sprite()->texture()->width(), 512);
    EXPECT_FALSE(world.at("Tick")->activeSelf());

    world.press("On_tickbutton");
    EXPECT_TRUE(world.at("Tick")->activeSelf());
    // Leaves the box unticked, which is the state in which OK is pressed below.
    world.press("On_Untickbutton");
    EXPECT_FALSE(world.at("Tick")->activeSelf());

    // The wording of the consent scene, decrypted from the shipped file.
    EXPECT_NE(world.at("Wording")->component<engine::Text>()->text.find("Busline shows ads"),
              std::string::npos);

    // OK works unticked: the splash and the banner for 6 s, then build index 1.
    world.press("On_consentokbutton");
    EXPECT_EQ(engine::Prefs::getInt("ConsentAd"), 1);
    EXPECT_TRUE(world.at("Splash")->activeSelf());
    EXPECT_FALSE(world.at("Untick")->activeSelf());
    EXPECT_EQ(engine::DesktopAds::installed()->banner(), 0);
    // 295 frames of 0.02 s stop at 5.9 s, and ten more reach 6.1 s. The margin on both sides keeps
    // the test independent of the exact frame on which 6 s is reached. The fixture scene itself
    // reports build index -1.
    world.frames(295, 0.02);  // 5.9 s
    EXPECT_EQ(world.scenes().activeSceneBuildIndex(), -1);
    world.frames(10, 0.02);
    EXPECT_EQ(world.scenes().activeSceneBuildIndex(), 1);
}

TEST(AdsConsentFirstController, ASecondStartShowsTheSplashAndHandsOverAfterSixSeconds) {
    ConsentWorld world;
    // Set before load() to stand for consent given on an earlier start.
    engine::Prefs::setInt("ConsentAd", 1);
    world.load();
    // These five frames count towards the six seconds: 5 + 290 frames make 5.9 s. A wait of
    // unknown length, as in loadPictures(), would upset that sum.
    world.frames(5, 0.02);
    EXPECT_FALSE(world.at("Untick")->activeSelf());
    EXPECT_TRUE(world.at("Splash")->activeSelf());
    EXPECT_NE(world.picture("Splash")->sprite(), nullptr);
    world.frames(290, 0.02);
    EXPECT_EQ(world.scenes().activeSceneBuildIndex(), -1);
    world.frames(10, 0.02);
    EXPECT_EQ(world.scenes().activeSceneBuildIndex(), 1);
}

TEST(AdsConsentFirstController, WithdrawingOnlyClearsThePreference) {
    ConsentWorld world;
    engine::Prefs::setInt("ConsentAd", 1);
    world.load();
    world.press("On_withdraw");
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::getInt("ConsentAd", -1), 0);
    EXPECT_TRUE(world.at("Splash")->activeSelf());
    world.press("On_consentokMainbutton");
    EXPECT_EQ(engine::Prefs::getInt("ConsentAd"), 1);
}

}  // namespace

namespace {

TEST(PrivacyText, TheWordingIsReadOncePerProcessAndTheGetterLoadsTheSplash) {
    ConsentWorld world;
    world.load();
    world.frames(2, 0.02);
    const std::string wording = world.at("Wording")->component<engine::Text>()->text;
    // Guards the comparisons below, which would also hold between two empty texts.
    ASSERT_NE(wording.find("privacy policy"), std::string::npos);

    // A later scene shows the wording it already has, with the file gone.
    engine::Paths::setStreamingDir("/nonexistent");
    // The same world is kept, so its constructor does not clear the wording again; a fresh read
    // from the missing directory could not supply it.
    world.load();
    EXPECT_EQ(world.at("Wording")->component<engine::Text>()->text, "");  // not started yet
    world.frames(1, 0.02);
    EXPECT_EQ(world.at("Wording")->component<engine::Text>()->text, wording);
    // The directory is shared by the whole process, so it is set back before the getter runs and
    // before later tests.
    engine::Paths::setStreamingDir("");

    Object* splash = world.at("Splash");
    auto* getter = splash->addComponent<PrivacyTextGetter>();
    getter->G_loadingsplash = splash;
    // The text and the picture are both emptied first, so the checks at the end see what was
    // filled in after this point.
    PrivacyTextGetter::privacy_Content.clear();
    world.picture("Splash")->setSprite(nullptr);
    getter->onloadprivacycontent();
    for (int i = 0; i < 100 && !world.picture("Splash")->sprite(); ++i) world.frames(1, 0.02);
    EXPECT_EQ(PrivacyTextGetter::privacy_Content, wording);
    EXPECT_NE(world.picture("Splash")->sprite(), nullptr);
}

}  // namespace

namespace {

struct PathCase {
    const char* setting;
    bool splash;
};

class FirstStartPath : public testing::TestWithParam<PathCase> {};

TEST_P(FirstStartPath, TheSettingChoosesThePrivacyNoticeOrTheConsentSplash) {
    testsupport::TestWorld world;
    engine::Settings::shared().set(FirstStartScreens::settingKey, GetParam().setting);
    Object* notice = Object::create("PrivacyNotice");
    Object* splash = Object::create("ConsentSplash");
    Object* chooser = Object::create("FirstStart");
    // Inactive while the component is added and its two objects are assigned. Activating it
    // afterwards makes the choice at once, as the checks follow without a frame.
    chooser->setActive(false);
    auto* screens = chooser->addComponent<FirstStartScreens>();
    screens->privacyNotice = notice;
    screens->consentSplash = splash;
    chooser->setActive(true);
    // Exactly one of the two may be active: with "consentSplash" the splash is on and the notice
    // off.
    EXPECT_EQ(notice->activeSelf(), !GetParam().splash);
    EXPECT_EQ(splash->activeSelf(), GetParam().splash);
    // The settings are shared between tests, so the changed key is not left behind.
    engine::Settings::shared().set(FirstStartScreens::settingKey, "privacy");
}

// Just the exact word "consentSplash" selects the splash; an empty or unknown setting falls back
// to the notice.
INSTANTIATE_TEST_SUITE_P(Settings, FirstStartPath,
                         testing::Values(PathCase{"privacy", false}, PathCase{"", false},
                                         PathCase{"consentSplash", true}, PathCase{"other", false}));

}  // namespace
