/*
 * Stores the two locations, then runs a routine that loads the wording first and the picture
 * second. The wording lands in a static string, so it outlives this object and is shared between
 * instances.
 */
#include "ads/PrivacyTextGetter.h"

#include "ads/AGameUtils.h"
#include "ads/ConsentFiles.h"
#include "ads/PromotedGames.h"
#include "ads/StringCipher.h"
#include "platform/core/Log.h"
#include "platform/files/Platform.h"
#include "platform/net/NetSystem.h"

BUSLINE_COMPONENT(PrivacyTextGetter)

void PrivacyTextGetter::describe(engine::TypeBuilder<PrivacyTextGetter>& t) {
    t.field("G_loadingsplash", &PrivacyTextGetter::G_loadingsplash);
    t.op("onloadprivacycontent", &PrivacyTextGetter::onloadprivacycontent);
}

void PrivacyTextGetter::onloadprivacycontent() {
    filePath = ConsentFiles::wordingLocation("UserContent.txt");
    imagePath = ConsentFiles::pictureAddress("UserSplash.jpg");
    startRoutine(LoadContent(), "LoadContent");
}

engine::Routine PrivacyTextGetter::LoadContent() {
    // On the phone the file is reached through a web request and needs a wait; elsewhere it is
    // read directly.
    if (engine::Platform::isPhone()) {
        engine::WebRequestPtr request = engine::NetSystem::http().get(filePath);
        co_await engine::waitFor(request);
        if (request->failed())
            engine::Log::info("filenotfound");
        else
            privacy_Content = StringCipher::Decrypt(request->text(), AGameUtils::Cipher_Passwords());
    } else if (auto text = ConsentFiles::readWordingFile(filePath)) {
        privacy_Content = StringCipher::Decrypt(*text, AGameUtils::Cipher_Passwords());
    } else {
        engine::Log::info("filenotfound");
    }
    // Started even when the wording was not found; privacy_Content then keeps its earlier value.
    startRoutine(loadPictureInto(imagePath, G_loadingsplash), "LoadSplash");
}
