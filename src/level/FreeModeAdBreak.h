#pragma once
// The free city's ad break, on its countdown panel: each time the panel comes
// up (the level controller shows it with 5 s left) it waits out the
// countdown, shows the interstitial of interstitialindex, and once the ad has
// gone resumes the free mode (GameplayScript.resumefreemode) and closes the
// panel. The wait is in scaled time, so it holds while the game is paused;
// the level's time stands still under the ad itself.
#include "platform/core/Registry.h"

class FreeModeAdBreak : public engine::Behaviour {
  public:
    int interstitialindex = 0;
    float countdown = 5;  // scaled seconds from the panel's showing to the ad

    static void describe(engine::TypeBuilder<FreeModeAdBreak>& t) {
        t.field("interstitialindex", &FreeModeAdBreak::interstitialindex);
        t.field("countdown", &FreeModeAdBreak::countdown);
    }

    void onActivate() override;

  private:
    engine::Routine AdBreak();
};
