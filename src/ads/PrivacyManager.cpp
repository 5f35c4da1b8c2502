/*
 * Holds back the first scene's transition until a stored acceptance exists. onStart either shows
 * the notice and stops or calls proceed; Accept stores the flag and joins the same path, which
 * ends in oncross. GoToMain loads the scene directly, without the transition.
 */
#include "ads/PrivacyManager.h"

#include "ads/ArvestaAds.h"
#include "flow/LoadingTransition.h"
#include "platform/audio/Audio.h"
#include "menus/FrontEndLinks.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(PrivacyManager)

void PrivacyManager::describe(engine::TypeBuilder<PrivacyManager>& t) {
    t.field("privacypanal", &PrivacyManager::privacypanal);
    t.field("oldloading", &PrivacyManager::oldloading);
    t.field("bar", &PrivacyManager::bar);
    t.op("Accept", &PrivacyManager::Accept);
    t.op("OpenPrivacy", &PrivacyManager::OpenPrivacy);
    t.op("oncross", &PrivacyManager::oncross);
    t.op("GoToMain", &PrivacyManager::GoToMain);
}

void PrivacyManager::onStart() {
    if (engine::Prefs::getInt(PrefKeys::PrivacyAccepted) != 1) {
        if (privacypanal) privacypanal->setActive(true);
        return;
    }
    proceed();
}

void PrivacyManager::Accept() {
    engine::Audio::playCue("buttonclick");
    engine::Prefs::setInt(PrefKeys::PrivacyAccepted, 1);
    // The flag is stored first, so a reader of the preference during this call finds the
    // acceptance.
    ArvestaAds::consentChanged();
    proceed();
}

void PrivacyManager::OpenPrivacy() {
    engine::Audio::playCue("buttonclick");
    FrontEndLinks::open(FrontEndLinks::PrivacyPolicy);
}

void PrivacyManager::proceed() {
    if (privacypanal) privacypanal->setActive(false);
    if (oldloading) oldloading->setActive(true);
    oncross();
}

void PrivacyManager::oncross() {
    // This is also a registered operation; called directly, it leaves the notice and loading panel
    // as they are.
    startRoutine(LoadingTransition::run({.buildIndex = 1, .startLog = true, .frameWait = true, .bar = bar}));
}

void PrivacyManager::GoToMain() {
    engine::SceneManager::current().loadScene(1);
}
