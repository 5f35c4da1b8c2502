#include "ads/FirstStartScreens.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/files/Settings.h"

BUSLINE_COMPONENT(FirstStartScreens)

void FirstStartScreens::onCreate() {
    const std::string path = engine::Settings::shared().get(settingKey);
    bool splash = path == "consentSplash";
    if (!splash && !path.empty() && path != "privacy")
        engine::Log::error(std::string(settingKey) + " \"" + path +
                           "\" is neither \"privacy\" nor \"consentSplash\"; using \"privacy\"");
    if (privacyNotice) privacyNotice->setActive(!splash);
    if (consentSplash) consentSplash->setActive(splash);
}
