#pragma once
// The outside pages the front end opens: the game's store page, the
// privacy-policy page and the developer's store page. Their addresses are the
// settings "links.storePage", "privacy.policyUrl" and "links.developerPage";
// a page without an address, or one the system cannot open, is an error line.
#include <string>

struct FrontEndLinks {
    enum Page { StorePage, PrivacyPolicy, DeveloperPage };
    // The setting that holds the page's address.
    static const char* settingKey(Page page);
    // Opens the page in the system's browser or store; false when it could not.
    static bool open(Page page);
};
