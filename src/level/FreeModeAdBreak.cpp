/*
 * Plays one ad break per activation as a single routine: wait, show the ad, wait for it to go,
 * resume the level, close the panel.
 */
#include "level/FreeModeAdBreak.h"

#include "ads/ArvestaAds.h"
#include "level/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/Services.h"

BUSLINE_COMPONENT(FreeModeAdBreak)

namespace {
bool fullScreenAdUp() {
    const engine::AdMediationService* ads = engine::Services::ads();
    return ads && ads->fullScreenShown();
}
}  // namespace

void FreeModeAdBreak::onActivate() {
    startRoutine(AdBreak(), "AdBreak");
}

engine::Routine FreeModeAdBreak::AdBreak() {
    co_await engine::waitSeconds(countdown);
    ArvestaAds::Instance().ShowInterstitial(interstitialindex);
    // Passes as soon as no ad is up, so an absent ad service does not block the resume.
    co_await engine::waitUntil([] { return !fullScreenAdUp(); });
    engine::Log::info("Free mode resumed after its ad");
    if (GameplayScript* level = GameplayScript::instance.get()) level->resumefreemode();
    // Comes last, since switching the object off ends its routines.
    object().setActive(false);
}
