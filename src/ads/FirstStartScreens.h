#pragma once
// Chooses the first-start path of the consent scene by the setting
// "ads.firstStart": "privacy" (the default) activates privacyNotice, the
// front end's privacy notice; "consentSplash" activates consentSplash, the
// publisher's consent splash. The other one is deactivated.
//
// The same setting names where the player's consent is kept: "PrivacyAccepted"
// = 1 on the privacy notice's path, "ConsentAd" not 0 on the consent splash's.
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

    // Whether the build's first start is the consent splash.
    static bool usesConsentSplash();
    // Whether the player has agreed on the first-start screens the build uses.
    static bool consentGiven();
};
