/*
 * Brackets the ad call with a raised canvas: ShowInterstitial lifts it from its resting sort order
 * -1 to 100, and the timed routine puts it back.
 */
#include "ads/MiniGamesAds.h"

#include "ads/ArvestaAds.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

BUSLINE_COMPONENT(MiniGamesAds)

void MiniGamesAds::onStart() {
    setSortOrder(-1);
    if (loadingPanal) loadingPanal->setActive(false);
}

void MiniGamesAds::ShowInterstitial() {
    if (loadingPanal) loadingPanal->setActive(true);
    setSortOrder(100);
    startRoutine(ShowAfterLoading(), "ShowAfterLoading");
}

engine::Routine MiniGamesAds::ShowAfterLoading() {
    co_await engine::waitSeconds(2.5);
    ArvestaAds::Instance().ShowInterstitial(1);
    // The canvas and panel stay up for another half second after the ad call.
    co_await engine::waitSeconds(0.5);
    setSortOrder(-1);
    if (loadingPanal) loadingPanal->setActive(false);
}

void MiniGamesAds::setSortOrder(int order) {
    if (auto* canvas = object().component<engine::Canvas>()) canvas->sortOrder = order;
}
