/*
 * Shows a menu's banner at each activation, preceded by the interstitial from the second
 * activation on, when the static flag is already set.
 */
#include "ads/BackToMainMenuAd.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(BackToMainMenuAd)

void BackToMainMenuAd::onActivate() {
    ArvestaAds& ads = ArvestaAds::Instance();
    if (isBack) ads.ShowInterstitial(sceneIndex);
    ads.ShowSmartBanner(sceneIndex);
    isBack = true;
}
