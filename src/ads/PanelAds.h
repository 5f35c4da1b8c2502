#pragma once
// A panel that shows ads while it is open: the banner and the interstitial of
// PanelAdsIndex when it is activated, the banner of SmartBannerIndex again
// when it is closed.
#include "platform/core/Registry.h"

class PanelAds : public engine::Behaviour {
  public:
    int PanelAdsIndex = 0;
    int SmartBannerIndex = 0;

    static void describe(engine::TypeBuilder<PanelAds>& t) {
        t.field("PanelAdsIndex", &PanelAds::PanelAdsIndex);
        t.field("SmartBannerIndex", &PanelAds::SmartBannerIndex);
    }

    void onActivate() override;
    void onDeactivate() override;
};
