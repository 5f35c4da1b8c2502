/*
 * Runs the boot sequence as a state machine spread over the component callbacks. onCreate prepares
 * the path, onStart reads the local document and arms the one-shot guards, and onUpdate then polls
 * the static state in QuillonAds each frame. Download results come back through NetworkCallSuccess
 * and NetworkCallFailure, which only hand them to QuillonAds::init, so onUpdate learns of them
 * from the counter and from xmltype. onetimecall and onetimetimer are shared by all loaders in the
 * process: a loader created after the sequence has ended skips the configuration but still loads
 * the text, the disclaimer and the connection probe.
 */
#include "ads/Quillonlocal.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "ads/AGameUtils.h"
#include "ads/GameId.h"
#include "ads/NetworkHandler.h"
#include "ads/QuillonAds.h"
#include "ads/StringCipher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/files/Settings.h"
#include "platform/net/NetSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTexture.h"

BUSLINE_COMPONENT(Quillonlocal)

using ArvestaAdSdk::QuillonAds;
using ArvestaAdSdk::XML;
using engine::Log;

namespace {

// Binary mode keeps the bytes as stored. An empty file gives an empty string, while a file that
// cannot be opened or read throws.
std::string readTextFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw std::runtime_error("cannot read " + path);
    return text;
}

// The id goes directly before the file name with no separator: a stored "ab" gives
// "abUserDetails.xml".
std::string gameIdPrefix() {
    return engine::Prefs::getString("GameId");
}

// The streaming folder as the platform names it: an address on the phone
// (files there are read through web requests), a path elsewhere.
std::string streamingFolder() {
    return engine::Platform::isPhone() ? engine::Paths::streamingUrl()
                                       : engine::Paths::streamingDir();
}

}  // namespace

void Quillonlocal::onCreate() {
    // Set before the early return, so the newest loader is reachable even when the sequence is
    // already over.
    Quillonlocal_ins = this;
    if (!onetimecall) return;
    try {
        // The game id names the files: make sure it is stored whatever the creation order.
        for (GameId* id : engine::findAll<GameId>()) id->publish();
        filePath = streamingFolder() + "/" + gameIdPrefix() + "UserDetails.xml";
        xmltype = XML::Local;
    } catch (const std::exception&) {
        Log::error("XML Not Loaded");
    }
}

void Quillonlocal::onStart() {
    try {
        // The budget counts scaled seconds, so a time scale left at 0 would keep it from running
        // out.
        engine::Time::setTimeScale(1);
        time = 0;
        if (onetimecall) {
            if (engine::Platform::isPhone()) {
                startRoutine(ReadLocalDocument(), "ReadLocalDocument");
            } else {
                result = readTextFile(filePath);
                // Decrypt returns an empty string on failure instead of throwing, so an unreadable
                // document reaches the parser as empty text.
                result = StringCipher::Decrypt(result, AGameUtils::Cipher_Passwords());
                QuillonAds::temp_parsingxml(result);
            }
            // Arms the guards only once the local read has succeeded or, on the phone, been
            // started. If the direct read throws, they stay false, onUpdate starts no download,
            // and the three routines below are skipped too.
            firstcheck = secondcheck = thirdcheck = onetimecall = fourthcheck = true;
        }
        const std::string prefix = gameIdPrefix();
        // The desktop's loading text carries no prefix. Both are escaped addresses:
        // a folder may hold '#' or '%'.
        loadtextPath = engine::Paths::streamingUrl(
            engine::Platform::isPhone() ? prefix + "LoadText.txt" : std::string("LoadText.txt"));
        imagePath = engine::Paths::streamingUrl(prefix + "Disclaimer.png");
        startRoutine(LoadText(), "LoadText");
        startRoutine(LoadDisclaimer(), "LoadDisclaimer");
        startRoutine(CheckConnection(), "CheckConnection");
    } catch (const std::exception&) {
        Log::error("Ads Not Initialized");
    }
}

void Quillonlocal::onUpdate() {
    if (!onetimetimer) return;
    // Tested before the frame time is added, so the frame that crosses the budget still does its
    // work: with a budget of 10, a time of 9.99 may grow to 10.01 and the next frame stops.
    // Requests under way are not cancelled; a late answer still reaches QuillonAds, but no step
    // here follows it.
    if (time > scenetime) {
        onetimetimer = false;
        onetimecall = false;
        return;
    }
    time += engine::Time::frameTime();

    if (onetimecall && xmltype == XML::Global) {
        if (!QuillonAds::UR.empty() && thirdcheck) {
            thirdcheck = false;
            if (!QuillonAds::quillonAdsSdk_initialized) startDownload();
        }
        // Read after the download start: with no network it has just become 1.
        const int now = QuillonAds::isadIDS_loadcounter;
        Log::error("QuillonAds.isadIDS_loadcounter   " + engine::formatNumber(now));
        // A failed download still leads to the icon request here, unlike the account step below.
        if (now == 1 && secondcheck) {
            onetimecall = false;
            secondcheck = false;
            Log::error("LoadAdIcon QuillonAds.isadIDS_loadcounter  loadstart_upads " +
                       engine::formatNumber(now));
            callLoadAddsicon();
        } else if (now == 2 && secondcheck) {
            onetimecall = false;
            secondcheck = false;
            Log::error("LoadAdIcon Call loadAddsicon ");
            callLoadAddsicon();
            Log::error("QuillonAds.isadIDS_loadcounter 2 loadstart_upads " +
                       engine::formatNumber(QuillonAds::isadIDS_loadcounter));
        }
    } else if (onetimecall && xmltype == XML::AGlobal && !QuillonAds::AUR.empty()) {
        if (firstcheck) {
            // The counter is looked at from the next frame on, because the check sits in the else
            // branch. A value of 2 needs no handling here: the sequence goes on once xmltype reads
            // Global.
            firstcheck = false;
            if (!QuillonAds::quillonAdsSdk_initialized) startDownload();
        } else if (QuillonAds::isadIDS_loadcounter == 1 && secondcheck) {
            // The account download failed: the sequence ends without icons.
            onetimecall = false;
            secondcheck = false;
        }
    }
}

void Quillonlocal::NetworkCallSuccess(const std::string& data) {
    try {
        Log::error("NetworkCallSuccess");
        // The data is passed on still encrypted; init decrypts it. Exceptions stop here so that
        // none reaches the network code that made the call.
        QuillonAds::init(data);
    } catch (const std::exception&) {
        Log::error("Ads Not Initialized");
    }
}

void Quillonlocal::NetworkCallFailure(const std::string&) {
    try {
        // An empty optional is how init is told of a failure; it records this in the counter that
        // onUpdate polls.
        QuillonAds::init(std::nullopt);
    } catch (const std::exception&) {
        Log::error("Ads Not Initialized");
    }
}

// Has an effect only while onetimetimer is true, since onUpdate returns before comparing once the
// budget has run out.
void Quillonlocal::setnextscentimer(float settime) {
    scenetime += settime;
}

void Quillonlocal::loadstrings() {
    if (loading_Words.empty()) return;
    // The counter keeps growing and the remainder wraps it: with 3 lines, successive calls show 0,
    // 1, 2, 0.
    loadingLine = loading_Words[nextLoadingLine_ % loading_Words.size()];
    ++nextLoadingLine_;
}

// Covers the static members only; the guards, time and scenetime of an existing loader keep their
// values.
void Quillonlocal::resetState() {
    xmltype = XML::Local;
    Quillonlocal_ins = nullptr;
    onetimecall = true;
    onetimetimer = true;
    fourthcheck = false;
}

// Used for both downloads: which document is fetched depends on xmltype, not on an argument. With
// no network, setConfig sets the counter to 1 before it returns, which the Global step in onUpdate
// relies on.
void Quillonlocal::startDownload() {
    engine::Screen::setSleepAllowed(false);
    auto handler = std::make_shared<ArvestaAdSdk::NetworkHandler>(this);
    QuillonAds::setConfig(false, AGameUtils::PACKAGE_NAME(), AGameUtils::PRODUCT_NAME(), "1",
                          handler, QuillonAds::ScreenOrientation_Landscape);
}

void Quillonlocal::callLoadAddsicon() {
    // Both the object and the message are found by name, so renaming either breaks the hand-off
    // without a compile error.
    if (engine::Object* icons = engine::find("LoadAdIcon"))
        icons->sendMessage("loadAddsicon");
    else
        Log::error("loadAddsicon: no object named \"LoadAdIcon\"");
}

engine::Routine Quillonlocal::ReadLocalDocument() {
    engine::WebRequestPtr request = engine::NetSystem::http().get(filePath);
    co_await engine::waitFor(request);
    if (request->failed()) {
        Log::info("filenotfound");
        co_return;
    }
    // This part runs when the routine resumes, outside the try block in onStart, so it needs its
    // own.
    try {
        result = request->text();
        result = StringCipher::Decrypt(result, AGameUtils::Cipher_Passwords());
        QuillonAds::temp_parsingxml(result);
    } catch (const std::exception&) {
        Log::error("Ads Not Initialized");
    }
}

engine::Routine Quillonlocal::LoadText() {
    engine::WebRequestPtr request = engine::NetSystem::http().get(loadtextPath);
    co_await engine::waitFor(request);
    if (request->failed()) {
        Log::info("filenotfound" + request->error());
        co_return;
    }
    const std::string text = StringCipher::Decrypt(request->text(), AGameUtils::Cipher_Passwords());
    loading_Words.clear();
    // The "<=" keeps the piece after the last line break: "a\n" gives "a" and "", and an empty
    // text gives one empty line. A carriage return before the break stays in its line.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        loading_Words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    callRepeating("loadstrings", 1, 2);
}

engine::Routine Quillonlocal::LoadDisclaimer() {
    engine::WebRequestPtr request = engine::NetSystem::http().get(imagePath);
    co_await engine::waitFor(request);
    if (request->failed()) co_return;
    // The raw bytes are kept even when decoding fails below.
    disclaimerImage = request->bytes();
    auto texture = std::make_shared<engine::UiTexture>(512, 512);
    std::string error;
    if (!texture->loadImageBytes(disclaimerImage, &error)) {
        Log::error("Disclaimer not shown: " + error);
        co_return;
    }
    // The picture is enabled only after a successful decode, so a failed one leaves it as the
    // scene set it.
    if (disclaimer) {
        disclaimer->setEnabled(true);
        disclaimer->setSprite(engine::Sprite::wholeTexture(texture));
    }
}

engine::Routine Quillonlocal::CheckConnection() {
    engine::WebRequestPtr request =
        engine::NetSystem::http().get(engine::Settings::shared().get("net.probeUrl"));
    co_await engine::waitFor(request);
    // Informational for the loader: its sequence does not wait for this result, and setConfig
    // judges the network for itself.
    NetConnected = !request->failed();
    Log::info(std::string("NET (((((((((((((((((((((((((    = ") +
              (NetConnected ? "True" : "False"));
}
