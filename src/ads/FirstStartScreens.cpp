/*
 * Picks which of two first-start screens is active when its object is created, and answers whether
 * consent was given. Both rest on the same setting, so the screen shown and the preference checked
 * stay in step.
 */
#include "ads/FirstStartScreens.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/files/Settings.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(FirstStartScreens)

bool FirstStartScreens::usesConsentSplash() {
    // Only this exact text selects the splash; an empty or unknown value counts as the privacy
    // notice.
    return engine::Settings::shared().get(settingKey) == "consentSplash";
}

bool FirstStartScreens::consentGiven() {
    if (usesConsentSplash()) return engine::Prefs::getInt(PrefKeys::ConsentAd, 0) != 0;
    return engine::Prefs::getInt(PrefKeys::PrivacyAccepted, 0) == 1;
}

void FirstStartScreens::onCreate() {
    const std::string path = engine::Settings::shared().get(settingKey);
    bool splash = usesConsentSplash();
    // An empty setting takes the default silently; a non-empty unknown value is logged first.
    if (!splash && !path.empty() && path != "privacy")
        engine::Log::error(std::string(settingKey) + " \"" + path +
                           "\" is neither \"privacy\" nor \"consentSplash\"; using \"privacy\"");
    if (privacyNotice) privacyNotice->setActive(!splash);
    if (consentSplash) consentSplash->setActive(splash);
}
