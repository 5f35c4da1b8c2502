#pragma once
// A screen's own ads: each time it is activated it reports the screen to the
// analytics service (when analytics is set) and asks the facade for the
// banner of sceneIndex (or hides any banner left by the previous screen) and,
// when interstitial is set, the interstitial of sceneIndex.
#include <string>

#include "platform/core/Registry.h"

class ShowAds : public engine::Behaviour {
  public:
    bool banner = false;
    bool interstitial = false;
    bool analytics = false;
    int sceneIndex = 0;
    static inline engine::Ref<ShowAds> instance;  // the latest one created
    std::string analyticsString;                  // event name stem

    static void describe(engine::TypeBuilder<ShowAds>& t);

    void onCreate() override;
    void onActivate() override;

    // The design event of this screen for the selected mode: the stem, then in
    // modes 2 to 4 the stored level value and "_mode_number_N".
    std::string eventName() const;
};
