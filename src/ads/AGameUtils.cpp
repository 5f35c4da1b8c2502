/*
 * Reads the ad layer's build settings from the shared settings store on each call, without keeping
 * a copy here, and checks the form of package ids in a single pass over their characters.
 */
#include "ads/AGameUtils.h"

#include "platform/files/Settings.h"

std::string AGameUtils::PRODUCT_NAME() {
    return engine::Settings::shared().get(productNameKey);
}

std::string AGameUtils::PACKAGE_NAME() {
    return engine::Settings::shared().get(packageNameKey);
}

std::string AGameUtils::Cipher_Passwords() {
    return engine::Settings::shared().get(cipherPasswordKey);
}

bool AGameUtils::isValidPackageId(std::string_view id) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (id.size() > maxPackageIdLength) return false;
    bool segmentStart = true;
    for (char c : id) {
        if (segmentStart) {
            if (!isLetter(c)) return false;
            segmentStart = false;
        } else if (c == '.') {
            // The next character must now be a letter, so "a..b" is refused at its second dot and
            // "a.1b" at the digit.
            segmentStart = true;
        } else if (!isLetter(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    // Empty, or ending in a dot (an empty last segment).
    return !segmentStart;
}
