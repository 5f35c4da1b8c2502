/*
 * Runs the first-start screens as routines. The stored ConsentAd value decides the path in
 * onStart: a player who agreed goes straight to WaitForMainMenu, otherwise ShowConsentPictures
 * prepares the panels and ends, leaving the buttons to carry on. On_consentokbutton stores the
 * agreement, tells the ad facade and starts the same WaitForMainMenu. On_withdraw and
 * On_consentokMainbutton change the stored value and tell the facade, but leave panels and scene
 * alone.
 */
#include "ads/AdsConsentFirstController.h"

#include <exception>

#include "ads/ArvestaAds.h"
#include "ads/ConsentFiles.h"
#include "ads/PromotedGames.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/PrefKeys.h"

using engine::Prefs;

BUSLINE_COMPONENT(AdsConsentFirstController)

namespace {
using PrefKeys::ConsentAd;

}  // namespace

void AdsConsentFirstController::describe(engine::TypeBuilder<AdsConsentFirstController>& t) {
    t.field("consentad_untickpanel", &AdsConsentFirstController::consentad_untickpanel);
    t.field("consenttad_tickpanel", &AdsConsentFirstController::consenttad_tickpanel);
    t.field("UserSplash", &AdsConsentFirstController::UserSplash);
    t.op("On_tickbutton", &AdsConsentFirstController::On_tickbutton);
    t.op("On_Untickbutton", &AdsConsentFirstController::On_Untickbutton);
    t.op("On_consentokbutton", &AdsConsentFirstController::On_consentokbutton);
    t.op("On_withdraw", &AdsConsentFirstController::On_withdraw);
    t.op("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton);
}

void AdsConsentFirstController::onStart() {
    if (Prefs::getInt(ConsentAd, 0) != 0) {
        setActive(consentad_untickpanel, false);
        imagePath2 = ConsentFiles::pictureAddress("UserSplash.jpg");
        // Not awaited: the picture loads while WaitForMainMenu is already running, so a slow load
        // does not lengthen the wait.
        startRoutine(loadPictureInto(imagePath2, UserSplash), "LoadSplash");
        startRoutine(WaitForMainMenu(), "WaitForMainMenu");
    } else {
        startRoutine(ShowConsentPictures(), "ShowConsentPictures");
    }
}

engine::Routine AdsConsentFirstController::ShowConsentPictures() {
    // Waiting here keeps the splash from being hidden, and the first consent picture from being
    // requested, before the splash routine has ended.
    co_await engine::waitFor(startRoutine(
        loadPictureInto(ConsentFiles::pictureAddress("UserSplash.jpg"), UserSplash), "LoadSplash"));
    setActive(UserSplash, false);
    imagePath1 = ConsentFiles::pictureAddress("ConsentS1.jpg");
    co_await engine::waitFor(
        startRoutine(loadPictureInto(imagePath1, consentad_untickpanel), "LoadConsent1"));
    imagePath2 = ConsentFiles::pictureAddress("ConsentS2.jpg");
    startRoutine(loadPictureInto(imagePath2, consenttad_tickpanel), "LoadConsent2");
}

void AdsConsentFirstController::On_tickbutton() {
    setActive(consenttad_tickpanel, true);
}

void AdsConsentFirstController::On_Untickbutton() {
    setActive(consenttad_tickpanel, false);
}

void AdsConsentFirstController::On_consentokbutton() {
    setActive(UserSplash, true);
    setActive(consentad_untickpanel, false);
    setActive(consenttad_tickpanel, false);
    // Stored before consentChanged, because the facade looks the consent up again during that call
    // and would otherwise restart the service with the old answer.
    Prefs::setInt(ConsentAd, 1);
    ArvestaAds::consentChanged();
    startRoutine(WaitForMainMenu(), "WaitForMainMenu");
}

void AdsConsentFirstController::On_withdraw() {
    // With 0 stored, the next onStart takes the consent branch again.
    Prefs::setInt(ConsentAd, 0);
    ArvestaAds::consentChanged();
}

void AdsConsentFirstController::On_consentokMainbutton() {
    Prefs::setInt(ConsentAd, 1);
    ArvestaAds::consentChanged();
}

engine::Routine AdsConsentFirstController::WaitForMainMenu() {
    setActive(UserSplash, true);
    setActive(consentad_untickpanel, false);
    setActive(consenttad_tickpanel, false);
    try {
        // The request catches its own failures; the handler here also covers the lookup of the
        // facade, so that an exception cannot end the routine before the scene is loaded.
        ArvestaAds::Instance().ShowSmartBanner(0);
    } catch (const std::exception&) {
        engine::Log::error("Pre Splash Screen Fail ShowBigBannerTopLeft");
    }
    co_await engine::waitSeconds(6);
    engine::Log::info("Consent given: loading build index 1");
    engine::SceneManager::current().loadScene(1);
}
