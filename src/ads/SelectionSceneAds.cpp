/*
 * Requests an interstitial, then a banner, for the same scene index on each activation.
 */
#include "ads/SelectionSceneAds.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(SelectionSceneAds)

void SelectionSceneAds::onActivate() {
    ArvestaAds& ads = ArvestaAds::Instance();
    ads.ShowInterstitial(sceneIndex);
    ads.ShowSmartBanner(sceneIndex);
}
