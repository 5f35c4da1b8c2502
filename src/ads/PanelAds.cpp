/*
 * Asks for the panel's banner and then its interstitial on opening, and switches the banner on
 * closing.
 */
#include "ads/PanelAds.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(PanelAds)

void PanelAds::onActivate() {
    ArvestaAds& ads = ArvestaAds::Instance();
    ads.ShowSmartBanner(PanelAdsIndex);
    ads.ShowInterstitial(PanelAdsIndex);
}

void PanelAds::onDeactivate() {
    ArvestaAds::Instance().ShowSmartBanner(SmartBannerIndex);
}
