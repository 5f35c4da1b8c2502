/*
 * Passes ad requests on to the mediation service and turns completed rewarded videos into coins.
 * Requests run inside guarded(), and service() throws when there is no service, so a missing
 * service and a failing call both end as an error line. Instance() and onCreate settle which
 * facade is shared; onStart then starts the service, and consentChanged repeats that start with
 * the current consent. initializeAds registers the facade's object as reward listener, which is
 * how onRewardedVideoAdCompleted comes to update the balance in the preferences.
 */
#include "ads/ArvestaAds.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "ads/FirstStartScreens.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/Services.h"
#include "state/Int32Range.h"
#include "state/PrefKeys.h"

using engine::Log;
using engine::Prefs;

engine::Ref<ArvestaAds> ArvestaAds::instance_;
// Owns the fallback facade made by Instance(), while instance_ merely refers to it. onCreate does
// not release it when a real facade takes over, so a reference handed out earlier is not cut off
// by that change.
std::unique_ptr<ArvestaAds> ArvestaAds::bare_;

namespace {

engine::AdMediationService& service() {
    engine::AdMediationService* ads = engine::Services::ads();
    // Meant to be thrown inside guarded(), which lets the requests use the result without a null
    // test. Outside guarded() the exception would reach the caller.
    if (!ads) throw std::runtime_error("no ad mediation service");
    return *ads;
}

// Runs a request; whatever it throws goes to the error log and stops there.
void guarded(const std::function<void()>& request) {
    try {
        request();
    } catch (const std::exception& e) {
        Log::error(e.what());
    } catch (...) {
        // Catches thrown values that do not derive from std::exception and so carry no what()
        // text.
        Log::error("unknown failure in the ad mediation service");
    }
}

}  // namespace

void ArvestaAds::describe(engine::TypeBuilder<ArvestaAds>& t) {
    t.field("userConsent", &ArvestaAds::userConsent);
    t.field("int2", &ArvestaAds::int2);
    t.op("ShowSmartBanner", &ArvestaAds::ShowSmartBanner);
    t.op("HideBanner", &ArvestaAds::HideBanner);
    t.op("ShowInterstitial", &ArvestaAds::ShowInterstitial);
    t.op("HideNativeAd", &ArvestaAds::HideNativeAd);
    t.op("LoadRewardedVideo", &ArvestaAds::LoadRewardedVideo);
    t.op("ShowRewardedVideo", &ArvestaAds::ShowRewardedVideo);
    t.op("RateUs", &ArvestaAds::RateUs);
    t.op("MoreApps", &ArvestaAds::MoreApps);
    t.op("onRewardedVideoAdCompleted", &ArvestaAds::onRewardedVideoAdCompleted);
}
BUSLINE_COMPONENT(ArvestaAds)

// --- the shared instance -----------------------------------------------------------------

ArvestaAds& ArvestaAds::Instance() {
    if (ArvestaAds* current = instance_.get()) return *current;
    engine::Engine* engine = engine::Engine::currentOrNull();
    // Without a running engine there is nothing to search, and the bare facade is made straight
    // away.
    if (ArvestaAds* found = engine ? engine->findFirst<ArvestaAds>() : nullptr) {
        instance_ = found;
        return *found;
    }
    Log::error("ArvestaAds: no ArvestaAds object in the loaded scenes");
    bare_ = std::make_unique<ArvestaAds>();
    // Stored as the shared instance so that later calls can return it without another search,
    // until onCreate puts a real facade in its place.
    instance_ = bare_.get();
    return *bare_;
}

ArvestaAds* ArvestaAds::shared() {
    return instance_.get();
}

void ArvestaAds::onCreate() {
    ArvestaAds* current = instance_.get();
    // A bare instance only stands in until a real facade turns up.
    if (current && current != this && current != bare_.get()) {
        engine::destroy(&object());
        // Without this return the surplus facade would still become the shared one and its object
        // would be kept across scenes.
        return;
    }
    instance_ = this;
    object().keepAcrossScenes();
}

void ArvestaAds::onStart() {
    started_ = true;
    Log::info("Initializing Ad Mediation SDK");
    initializeAds();
}

bool ArvestaAds::consentForService() const {
    // Both must hold: agreement by the player does not help while userConsent is false.
    return userConsent && FirstStartScreens::consentGiven();
}

void ArvestaAds::consentChanged() {
    ArvestaAds* shared = instance_.get();
    // Nothing is lost by returning before the start, since onStart reads the consent as it stands
    // at that moment.
    if (!shared || !shared->started_) return;
    Log::info("Initializing Ad Mediation SDK");
    shared->initializeAds();
}

void ArvestaAds::initializeAds() {
    guarded([this] {
        // The order matters on failure: if initialize throws, the listener is not set and the
        // banner is not hidden.
        service().initialize(consentForService());
        service().setRewardListener(&object());
        HideBanner();
    });
}

// --- requests ----------------------------------------------------------------------------

void ArvestaAds::ShowSmartBanner(int Scene_Index) {
    // guarded() runs the lambda before it returns, so the parameters captured by reference are
    // still alive. If hiding the old banner throws, neither the log text nor the new banner
    // follows.
    guarded([&] {
        service().hideBanner();
        Log::info("ShowSmartBanner");
        service().showBanner(Scene_Index);
    });
}

void ArvestaAds::HideBanner() {
    guarded([&] {
        Log::info("HideBanner");
        service().hideBanner();
    });
}

void ArvestaAds::ShowInterstitial(int Scene_Index) {
    guarded([&] {
        Log::info("ShowInterstitial");
        service().showInterstitial(Scene_Index);
    });
}

void ArvestaAds::ShowNativeAd(engine::Object* anchor, int Scene_Index) {
    guarded([&] {
        Log::info("ShowNativeAd");
        service().showNativeAd(anchor, Scene_Index);
    });
}

void ArvestaAds::HideNativeAd(int Scene_Index) {
    guarded([&] {
        Log::info("HideNativeAd");
        service().hideNativeAd(Scene_Index);
    });
}

void ArvestaAds::ShowAdIcon(engine::Object* anchor, int Scene_Index) {
    guarded([&] {
        Log::info("ShowAdIcon");
        service().showIconAd(anchor, Scene_Index);
    });
}

void ArvestaAds::HideAdIcon(engine::Object* anchor, int Scene_Index) {
    guarded([&] {
        Log::info("HideAdIcon");
        service().destroyIconAd(anchor, Scene_Index);
    });
}

void ArvestaAds::MoreAppsShowAdIcon(engine::Object* anchor, int Scene_Index) {
    guarded([&] {
        Log::info("MoreAppsShowAdIcon");
        service().showIconAd(anchor, Scene_Index);
    });
}

void ArvestaAds::MoreAppsHideAdIcon(engine::Object* anchor, int Scene_Index) {
    guarded([&] {
        Log::info("MoreAppsHideAdIcon");
        service().destroyIconAd(anchor, Scene_Index);
    });
}

void ArvestaAds::LoadRewardedVideo(int Scene_Index) {
    guarded([&] {
        Log::info("ShowRewardedVideo");
        service().loadRewardedVideo(Scene_Index);
    });
}

void ArvestaAds::ShowRewardedVideo(int Scene_Index) {
    guarded([&] {
        Log::info("ShowRewardedVideo");
        service().showRewardedVideo(Scene_Index);
    });
}

bool ArvestaAds::IsRewardedVideoAvailable(int Scene_Index) {
    engine::AdMediationService* ads = engine::Services::ads();
    // Tests the pointer itself instead of calling service(), so a missing service is an ordinary
    // answer here and not an exception.
    return ads && ads->isRewardedVideoAvailable(Scene_Index);
}

bool ArvestaAds::IsHideAds() {
    engine::AdMediationService* ads = engine::Services::ads();
    return !ads || ads->isHideAds();
}

void ArvestaAds::RateUs() {
    guarded([&] {
        if (!engine::Services::openUrl(service().ratingUrl()))
            throw std::runtime_error("the rating page did not open");
        Log::info("RateUs");
    });
}

void ArvestaAds::MoreApps() {
    guarded([&] {
        Log::info("MoreApps");
        if (!engine::Services::openUrl(service().otherGamesUrl()))
            throw std::runtime_error("the other-games page did not open");
    });
}

// --- the reward --------------------------------------------------------------------------

void ArvestaAds::onRewardedVideoAdCompleted() {
    // An unset or zero flag pays the flat reward and returns, leaving int2 and the level total as
    // they were.
    if (Prefs::getInt(PrefKeys::get_double_coins) < 1) {
        // The LL suffix makes the addition 64-bit, so a balance near the int limit does not
        // overflow before the clamp brings it back into range.
        Prefs::setInt(PrefKeys::UserCash, Int32Range::clamp(Prefs::getInt(PrefKeys::UserCash) + 500LL));
        return;
    }
    const int totalLevels = Prefs::getInt(PrefKeys::totalLevels, PrefKeys::TotalLevelsDefault);
    // Mode 1 has no levels: int2 keeps the level of the last double-coins reward.
    if (auto levelKey = PrefKeys::levelKeyForMode(Prefs::getInt(PrefKeys::SelectedMode)))
        int2 = Int32Range::clamp(Prefs::getInt(*levelKey) + 1LL);
    // The whole sum doubles, the earlier balance included.
    const long long sum = Prefs::getInt(PrefKeys::UserCash) + 200LL * int2;
    Log::info(engine::formatNumber(sum));
    // With a balance of 1000 and a stored level of 4, int2 is 5, the sum is 1000 + 200 * 5 = 2000
    // and the new balance is 4000. The log line above shows the sum before doubling.
    Prefs::setInt(PrefKeys::UserCash, Int32Range::clamp(2 * sum));
    // Reaching the last counted level raises the total by one: with int2 and the total both 5, the
    // total becomes 6.
    if (int2 == totalLevels) Prefs::setInt(PrefKeys::totalLevels, Int32Range::clamp(totalLevels + 1LL));
    // Clearing the flag uses the bonus up; the next completed video pays the flat 500 unless the
    // flag is set again.
    Prefs::setInt(PrefKeys::get_double_coins, 0);
}
