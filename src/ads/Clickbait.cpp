/*
 * Drives an ad panel through operations registered by name: they switch panels on and off, and
 * some also ask the ad facade for the interstitial. The steps that open something queue their
 * closing step with callLater, by the names given in describe, so the strings in both places must
 * stay the same.
 */
#include "ads/Clickbait.h"

#include "ads/ArvestaAds.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

BUSLINE_COMPONENT(Clickbait)

void Clickbait::describe(engine::TypeBuilder<Clickbait>& t) {
    t.field("ads", &Clickbait::ads);
    t.field("Ads_Inapps_Panals", &Clickbait::Ads_Inapps_Panals);
    t.field("loading", &Clickbait::loading);
    t.field("levelSelectionLoading", &Clickbait::levelSelectionLoading);
    t.field("loadingForAdsPanal", &Clickbait::loadingForAdsPanal);
    t.field("OpenAdsPanal", &Clickbait::OpenAdsPanal);
    t.op("OpenAd", &Clickbait::OpenAd);
    t.op("closeAdsPanal", &Clickbait::closeAdsPanal);
    t.op("CloseLevelSelectionAdsPanal", &Clickbait::CloseLevelSelectionAdsPanal);
    t.op("LoadAdButton", &Clickbait::LoadAdButton);
    t.op("CloseLoadingForAds", &Clickbait::CloseLoadingForAds);
    t.op("OpenAdsPanalForPanals", &Clickbait::OpenAdsPanalForPanals);
    t.op("CloseAdsPanalForPanals", &Clickbait::CloseAdsPanalForPanals);
}

void Clickbait::onActivate() {
    for (auto& ad : ads) setActive(ad, false);
}

void Clickbait::OpenAd() {
    // Without a shared facade the ad is skipped, but the panel still closes.
    if (ArvestaAds* facade = ArvestaAds::shared()) facade->ShowInterstitial(2);
    callLater("closeAdsPanal", 0.1);
}

void Clickbait::closeAdsPanal() {
    setActive(loading, false);
    setActive(Ads_Inapps_Panals, false);
}

// Unlike closeAdsPanal, this switches a loading panel on as the ad panel goes.
void Clickbait::CloseLevelSelectionAdsPanal() {
    setActive(levelSelectionLoading, true);
    setActive(Ads_Inapps_Panals, false);
}

void Clickbait::LoadAdButton() {
    // The delay counts in scaled time: 0.1 s at the time scale of 0.1 set below lasts 0.1 / 0.1 =
    // 1 s of real time.
    callLater("CloseLoadingForAds", 0.1);
    engine::Log::info("hahah");
    engine::Audio::setGlobalVolume(0);
    engine::Time::setTimeScale(0.1f);
    setActive(loadingForAdsPanal, true);
    ArvestaAds::Instance().ShowInterstitial(2);
}

// Ends what LoadAdButton began. Volume and time scale go to 1 whatever they were before, as no
// earlier values are kept.
void Clickbait::CloseLoadingForAds() {
    setActive(loadingForAdsPanal, false);
    engine::Audio::setGlobalVolume(1);
    engine::Time::setTimeScale(1);
}

void Clickbait::OpenAdsPanalForPanals() {
    setActive(OpenAdsPanal, true);
    callLater("CloseAdsPanalForPanals", 1.3);
}

void Clickbait::CloseAdsPanalForPanals() {
    setActive(Ads_Inapps_Panals, false);
    setActive(loading, false);
}
