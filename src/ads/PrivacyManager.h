#pragma once
// The privacy notice of the first scene. On the first start it shows the
// notice and waits for Accept; once accepted (now or on an earlier start) it
// opens the scene at build index 1 through the loading transition. The
// acceptance is "PrivacyAccepted" = 1; the policy's address is the setting
// "privacy.policyUrl".
#include "platform/core/Registry.h"

class PrivacyManager : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> privacypanal;  // the notice with its accept button and policy link
    engine::Ref<engine::Object> oldloading;    // the loading panel
    engine::Ref<engine::Object> bar;           // its progress image

    static void describe(engine::TypeBuilder<PrivacyManager>& t);

    void onStart() override;

    void Accept();
    void OpenPrivacy();
    void oncross();
    void GoToMain();

  private:
    void proceed();
};
