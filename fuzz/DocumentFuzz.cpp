// libFuzzer target for reading configuration documents: decryption, XML
// parsing and the extraction of QuillonAds, as the game runs them. The first
// input byte picks the document type (bits 0-1), the platform (bit 2) and
// whether the rest is a Base64 document to decrypt first (bit 3) or the
// plain text. After every input the ad state must hold together: the array
// has NativePopupCount entries, every promoted address names a valid
// package id, and the phone's list only holds entries of the array.
// A broken property aborts, so libFuzzer reports it like a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ads/AGameUtils.h"
#include "ads/AdIDs.h"
#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "ads/StringCipher.h"
#include "platform/core/Log.h"
#include "platform/files/Platform.h"

namespace {

using ArvestaAdSdk::AdIDs;
using ArvestaAdSdk::QuillonAds;
using ArvestaAdSdk::XML;

constexpr const char* passPhrase = "Fz7Qm2Xp9Lr4Tw6K";

void require(bool condition) {
    if (!condition) std::abort();
}

bool namesValidGame(const std::string& address) {
    const auto id = QuillonAds::packageIdOf(address);
    return id && AGameUtils::isValidPackageId(*id);
}

void checkState() {
    require(AdIDs::NativePopupCount >= 0 &&
            AdIDs::NativePopupCount <= QuillonAds::maxNativePopupCount);
    require(QuillonAds::arrpackages.size() == static_cast<size_t>(AdIDs::NativePopupCount));
    for (const std::string& entry : QuillonAds::arrpackages)
        require(entry.empty() || namesValidGame(entry));
    for (const std::string& entry : QuillonAds::arlist) {
        require(namesValidGame(entry));
        require(std::find(QuillonAds::arrpackages.begin(), QuillonAds::arrpackages.end(), entry) !=
                QuillonAds::arrpackages.end());
    }
    const int type = static_cast<int>(Quillonlocal::xmltype);
    require(type >= 0 && type <= 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    // On the phone every other game counts as installed, so both branches run.
    engine::Platform::setPackageQuery([](const std::string& id) { return id.size() % 2 == 0; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    QuillonAds::resetState();
    Quillonlocal::resetState();
    Quillonlocal::xmltype = static_cast<XML>((mode & 3) % 3);
    QuillonAds::isadIDS_loadcounter = (mode >> 4) % 3;
    engine::Platform::setKind((mode & 4) ? engine::PlatformKind::Phone
                                         : engine::PlatformKind::Desktop);
    const std::string plain = (mode & 8) ? StringCipher::Decrypt(text, passPhrase) : text;
    try {
        QuillonAds::temp_parsingxml(plain);
    } catch (const std::runtime_error&) {
        // A failed extraction: the game logs "Ads Not Initialized" and goes on.
    }
    checkState();
    return 0;
}
