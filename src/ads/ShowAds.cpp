/*
 * Reports a screen and requests its ads on each activation, steered by the fields registered in
 * describe. The report comes first and does not need the facade, so it is sent even when
 * ArvestaAds::shared() returns null and the ad requests are skipped.
 */
#include "ads/ShowAds.h"

#include "ads/ArvestaAds.h"
#include "ads/CustomAnalytics.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

using engine::Prefs;

void ShowAds::describe(engine::TypeBuilder<ShowAds>& t) {
    t.field("banner", &ShowAds::banner);
    t.field("interstitial", &ShowAds::interstitial);
    t.field("analytics", &ShowAds::analytics);
    t.field("sceneIndex", &ShowAds::sceneIndex);
    t.field("analyticsString", &ShowAds::analyticsString);
}
BUSLINE_COMPONENT(ShowAds)

void ShowAds::onCreate() {
    instance = this;
}

void ShowAds::onActivate() {
    if (analytics) CustomAnalytics::logDesignEvent(eventName());
    ArvestaAds* ads = ArvestaAds::shared();
    if (!ads) return;
    if (banner)
        ads->ShowSmartBanner(sceneIndex);
    else
        ads->HideBanner();
    if (interstitial) ads->ShowInterstitial(sceneIndex);
}

std::string ShowAds::eventName() const {
    auto withLevel = [this](const char* levelKey, const char* suffix) {
        return analyticsString + engine::formatNumber(Prefs::getInt(levelKey)) + suffix;
    };
    // Each mode keeps its level under its own key. With the stem "play_", mode 3 and a
    // CurrentLevel_1 of 7, the result is "play_7_mode_number_3"; in mode 1 it is just "play_".
    switch (Prefs::getInt(PrefKeys::SelectedMode)) {
        case 2:
            return withLevel(PrefKeys::CurrentLevel, "_mode_number_2");
        case 3:
            return withLevel(PrefKeys::CurrentLevel_1, "_mode_number_3");
        case 4:
            return withLevel(PrefKeys::CurrentLevel_2, "_mode_number_4");
        default:
            return analyticsString;
    }
}
