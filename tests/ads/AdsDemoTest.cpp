// The ads demo scene end to end with the desktop house ads: the banner shows,
// a button opens an interstitial, and a rewarded video watched to the end
// adds 500 coins that the coins text shows.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "support/TestWorld.h"

namespace {

engine::Button* button(const char* path) {
    return engine::find("Canvas")->descendant(path)->component<engine::Button>();
}

TEST(AdsDemo, BannerInterstitialAndARewardedVideoThatPays500) {
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::sourceData() / "scenes/AdsDemo.json"))
        << testing::PrintToString(world.errors());
    engine::Prefs::setInt(PrefKeys::UserCash, 250);
    world.frames(2);
    engine::DesktopAds* ads = engine::DesktopAds::installed();
    EXPECT_EQ(ads->banner(), 0);

    button("Interstitial")->click();
    EXPECT_TRUE(ads->interstitial());
    world.frames(20, 0.1);
    ASSERT_TRUE(ads->closeInterstitial());

    button("Rewarded")->click();
    world.frames(49, 0.1);
    EXPECT_EQ(engine::Prefs::getInt(PrefKeys::UserCash), 250);
    world.frames(2, 0.1);
    EXPECT_EQ(engine::Prefs::getInt(PrefKeys::UserCash), 750);
    EXPECT_EQ(engine::find("Canvas")->childNamed("Coins")->component<engine::Text>()->text,
              "Coins: 750");
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

}  // namespace
