/*
 * Loads and decrypts the wording, keeps it in the static result and copies it into the labels. The
 * static check flag decides whether a later onStart loads, shows the kept text or does nothing.
 */
#include "ads/Privacy_PolicyUIText.h"

#include "ads/AGameUtils.h"
#include "ads/ConsentFiles.h"
#include "ads/StringCipher.h"
#include "platform/core/Log.h"
#include "platform/files/Platform.h"
#include "platform/net/NetSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

BUSLINE_COMPONENT(Privacy_PolicyUIText)

void Privacy_PolicyUIText::onStart() {
    if (engine::SceneManager::current().activeSceneBuildIndex() == 0) {
        // In scene 0 a start after the first load, or with a nonzero ConsentAd, leaves the labels
        // untouched.
        if (check || engine::Prefs::getInt("ConsentAd", 0) != 0) return;
    } else if (check) {
        show();
        return;
    }
    // Set before the routine starts, so another instance starting during the wait does not send a
    // second request.
    check = true;
    startRoutine(LoadWording(), "LoadWording");
}

void Privacy_PolicyUIText::PrivacyEnd() {
    engine::Log::info("PrivacyEnd");
}

engine::Routine Privacy_PolicyUIText::LoadWording() {
    filePath = ConsentFiles::wordingLocation("UserContent.txt");
    std::string text;
    if (engine::Platform::isPhone()) {
        engine::WebRequestPtr request = engine::NetSystem::http().get(filePath);
        co_await engine::waitFor(request);
        if (request->failed()) {
            engine::Log::info("filenotfound");
            co_return;
        }
        text = request->text();
    } else if (auto file = ConsentFiles::readWordingFile(filePath)) {
        text = *file;
    } else {
        engine::Log::info("filenotfound");
        co_return;
    }
    result = StringCipher::Decrypt(text, AGameUtils::Cipher_Passwords());
    show();
}

void Privacy_PolicyUIText::show() {
    for (auto& label : privacyUI)
        if (label) label->text = result;
}
