#pragma once
// A privacy-policy panel: no banner while it is open; the banner of
// sceneIndex again when it closes.
#include "platform/core/Registry.h"

class PrivacyPolicyAd : public engine::Behaviour {
  public:
    int sceneIndex = 0;

    static void describe(engine::TypeBuilder<PrivacyPolicyAd>& t) { t.field("sceneIndex", &PrivacyPolicyAd::sceneIndex); }

    void onActivate() override;
    void onDeactivate() override;
};
