/*
 * Moves between holding and not holding according to whether a full-screen ad is up; with no ad
 * service, no ad counts as up.
 */
#include "level/AdTimeHold.h"

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/Services.h"

using engine::Time;

void AdTimeHold::update(bool levelRunning) {
    const engine::AdMediationService* ads = engine::Services::ads();
    const bool adUp = ads && ads->fullScreenShown();
    if (!holding_) {
        // A running level is needed to begin a hold, but not to keep or end one.
        if (!adUp || !levelRunning) return;
        holding_ = true;
        // Saved once per hold, before the 0 below is written; saving it on later frames would give
        // back a stopped game.
        heldScale_ = Time::timeScale();
        engine::Log::info("Game time stopped under a full-screen ad");
    }
    if (adUp) {
        // Whatever set the time scale meanwhile, it stays stopped until the ad is gone.
        Time::setTimeScale(0);
        return;
    }
    holding_ = false;
    Time::setTimeScale(heldScale_);
    engine::Log::info("Game time given back after a full-screen ad: time scale " +
                      engine::formatNumber(heldScale_));
}
