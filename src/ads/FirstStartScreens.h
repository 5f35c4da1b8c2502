#pragma once
// Chooses the first-start path of the consent scene by the setting
// "ads.firstStart": "privacy" (the default) activates privacyNotice, the
// front end's privacy notice; "consentSplash" activates consentSplash, the
// publisher's consent splash. The other one is deactivated.
#include "platform/core/Registry.h"

class FirstStartScreens : public engine::Behaviour {
  public:
    static constexpr const char* settingKey = "ads.firstStart";
    engine::Ref<engine::Object> privacyNotice;
    engine::Ref<engine::Object> consentSplash;

    static void describe(engine::TypeBuilder<FirstStartScreens>& t) {
        t.field("privacyNotice", &FirstStartScreens::privacyNotice);
        t.field("consentSplash", &FirstStartScreens::consentSplash);
    }

    void onCreate() override;
};
