#pragma once
// A button that shows a loading panel for 2.5 s, then the interstitial at
// placement 1, lifting its canvas above the screen meanwhile.
#include "platform/core/Registry.h"

class MiniGamesAds : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> loadingPanal;

    static void describe(engine::TypeBuilder<MiniGamesAds>& t) {
        t.field("loadingPanal", &MiniGamesAds::loadingPanal);
        t.op("ShowInterstitial", &MiniGamesAds::ShowInterstitial);
    }

    void onStart() override;
    // The button.
    void ShowInterstitial();

  private:
    engine::Routine ShowAfterLoading();
    void setSortOrder(int order);
};
