/*
 * Connects a click on its object's button to the facade's rating request; without a button it does
 * nothing.
 */
#include "ads/RateUS.h"

#include "ads/ArvestaAds.h"
#include "platform/core/Object.h"

BUSLINE_COMPONENT(RateUS)

void RateUS::onStart() {
    RateUSButton = object().component<engine::Button>();
    if (RateUSButton)
        RateUSButton->clickListeners.add([] { ArvestaAds::Instance().RateUs(); }, this);
}
