/*
 * Trades the banner for the panel while it is open.
 */
#include "ads/PrivacyPolicyAd.h"

#include "ads/ArvestaAds.h"
#include "platform/core/Log.h"

BUSLINE_COMPONENT(PrivacyPolicyAd)

void PrivacyPolicyAd::onActivate() {
    // 0 is the field's default, so it counts as unset.
    if (sceneIndex == 0) engine::Log::error("Add Scene Index in PrivacyPolicyAd");
    ArvestaAds::Instance().HideBanner();
}

void PrivacyPolicyAd::onDeactivate() {
    ArvestaAds::Instance().ShowSmartBanner(sceneIndex);
}
