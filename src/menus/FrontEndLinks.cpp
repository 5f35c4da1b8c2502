/*
 * Maps each page to the setting key that holds its address and opens that address. An empty
 * address skips the opener, and both kinds of failure end in one log line naming the key.
 */
#include "menus/FrontEndLinks.h"

#include "platform/core/Log.h"
#include "platform/files/Settings.h"
#include "platform/services/UrlOpener.h"

const char* FrontEndLinks::settingKey(Page page) {
    switch (page) {
        case StorePage: return "links.storePage";
        case PrivacyPolicy: return "privacy.policyUrl";
        case DeveloperPage: return "links.developerPage";
    }
    return "";
}

bool FrontEndLinks::open(Page page) {
    std::string url = engine::Settings::shared().get(settingKey(page));
    if (!url.empty() && engine::UrlOpener::open(url)) return true;
    engine::Log::error(std::string("page not opened: ") + settingKey(page));
    return false;
}
