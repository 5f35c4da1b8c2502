/*
 * Passes its scene index to the facade's banner call on each activation.
 */
#include "ads/ShowSmartBanner.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(ShowSmartBanner)

void ShowSmartBanner::onActivate() {
    ArvestaAds::Instance().ShowSmartBanner(sceneIndex);
}
