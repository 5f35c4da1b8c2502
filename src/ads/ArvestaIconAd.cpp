/*
 * Keeps one icon ad on the behaviour's object by pairing each show with a hide for the same object
 * and sceneIndex, and lets a looping routine repeat the pair.
 */
#include "ads/ArvestaIconAd.h"

#include "ads/ArvestaAds.h"

BUSLINE_COMPONENT(ArvestaIconAd)

void ArvestaIconAd::onActivate() {
    if (ArvestaAds* ads = ArvestaAds::shared()) ads->ShowAdIcon(&object(), sceneIndex);
    startRoutine(Renew(), "Renew");
}

void ArvestaIconAd::onDeactivate() {
    hide();
    stopAllRoutines();
}

void ArvestaIconAd::onDestroy() {
    hide();
}

void ArvestaIconAd::hide() {
    if (ArvestaAds* ads = ArvestaAds::shared()) ads->HideAdIcon(&object(), sceneIndex);
}

engine::Routine ArvestaIconAd::Renew() {
    for (;;) {
        co_await engine::waitSeconds(8);
        hide();
        co_await engine::waitSeconds(0.5);
        // shared() is asked again at each turn, so a round without a facade is skipped and the
        // loop goes on.
        if (ArvestaAds* ads = ArvestaAds::shared()) ads->ShowAdIcon(&object(), sceneIndex);
    }
}
