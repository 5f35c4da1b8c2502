#pragma once
// The publisher's first-start screens: a splash picture and, until the player
// has agreed ("ConsentAd" = 1), two consent pictures with a tick box (the
// second picture shows while it is ticked) and an OK button that works ticked
// or not. After agreement (now or at an earlier start) WaitForMainMenu shows
// the splash with the banner at placement 0 for 6 s of scaled time and loads
// build index 1. Pictures: GameId + "UserSplash.jpg", "ConsentS1.jpg",
// "ConsentS2.jpg" in the streaming folder.
#include <string>

#include "platform/core/Registry.h"

class AdsConsentFirstController : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> consentad_untickpanel;
    engine::Ref<engine::Object> consenttad_tickpanel;
    engine::Ref<engine::Object> UserSplash;
    std::string imagePath1;
    std::string imagePath2;

    static void describe(engine::TypeBuilder<AdsConsentFirstController>& t);

    void onStart() override;

    void On_tickbutton();
    void On_Untickbutton();
    void On_consentokbutton();
    void On_withdraw();
    void On_consentokMainbutton();

  private:
    engine::Routine ShowConsentPictures();
    engine::Routine WaitForMainMenu();
};
