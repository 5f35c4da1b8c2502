/*
 * Shows the native ad of sceneIndex anchored to its own object at activation and hides it by
 * sceneIndex alone at deactivation; without a shared facade both do nothing.
 */
#include "ads/ArvestaNativeAd.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(ArvestaNativeAd)

void ArvestaNativeAd::onActivate() {
    if (ArvestaAds* ads = ArvestaAds::shared()) ads->ShowNativeAd(&object(), sceneIndex);
}

void ArvestaNativeAd::onDeactivate() {
    if (ArvestaAds* ads = ArvestaAds::shared()) ads->HideNativeAd(sceneIndex);
}
