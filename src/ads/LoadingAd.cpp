/*
 * Shows a banner on activation and hides it on both deactivation and destruction, through the
 * facade that Instance() returns.
 */
#include "ads/LoadingAd.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(LoadingAd)

void LoadingAd::onActivate() {
    ArvestaAds::Instance().ShowSmartBanner(sceneIndex);
}

void LoadingAd::onDeactivate() {
    ArvestaAds::Instance().HideBanner();
}

void LoadingAd::onDestroy() {
    ArvestaAds::Instance().HideBanner();
}
