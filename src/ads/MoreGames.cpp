/*
 * Finds the button at start and hooks its click to ArvestaAds::MoreApps; without one, nothing is
 * hooked.
 */
#include "ads/MoreGames.h"

#include "ads/ArvestaAds.h"
#include "platform/core/Object.h"

BUSLINE_COMPONENT(MoreGames)

void MoreGames::onStart() {
    MoreAppsButton = object().component<engine::Button>();
    if (MoreAppsButton)
        MoreAppsButton->clickListeners.add([] { ArvestaAds::Instance().MoreApps(); }, this);
}
