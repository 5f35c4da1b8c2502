#include "ads/AdsDemo.h"

#include "ads/ArvestaAds.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

void AdsDemo::describe(engine::TypeBuilder<AdsDemo>& t) {
    t.field("coins", &AdsDemo::coins);
    t.field("bannerIndex", &AdsDemo::bannerIndex);
}
BUSLINE_COMPONENT(AdsDemo)

void AdsDemo::onStart() {
    startRoutine(ShowBannerSoon());
}

void AdsDemo::onUpdate() {
    if (coins)
        coins->text = "Coins: " + engine::formatNumber(engine::Prefs::getInt(PrefKeys::UserCash));
}

engine::Routine AdsDemo::ShowBannerSoon() {
    // The facade hides the banner when it starts, which is in this first frame.
    co_await engine::nextFrame();
    ArvestaAds::Instance().ShowSmartBanner(bannerIndex);
}
