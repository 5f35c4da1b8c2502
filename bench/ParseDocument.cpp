// Reading a 64 KiB configuration document as the game does: decryption
// (StringCipher::Decrypt) then parsing and extraction (QuillonAds) on the
// phone path, and the parse and extraction alone. Two shapes: one "IDs"
// element promoting many games, and many small "IDs" elements.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "ads/StringCipher.h"
#include "platform/core/Log.h"
#include "platform/files/Platform.h"

namespace {

using ArvestaAdSdk::QuillonAds;
using ArvestaAdSdk::XML;

constexpr const char* passPhrase = "Wc5Nb8Vx1Zq4Ls7D";
constexpr std::size_t documentSize = 64 * 1024;
constexpr const char* addresses =
    " DN=\"Example Games\" UR=\"https://ads.example.com/g.xml\" "
    "AUR=\"https://ads.example.com/a.xml\"";

std::string package(int i) {
    return " Package" + std::to_string(i) +
           "=\"https://ads.example.com/busline/icons/com.example.game" + std::to_string(i) +
           ".png\"";
}

// Pads a document with trailing spaces to exactly 64 KiB.
std::string padded(std::string text) {
    if (text.size() > documentSize) throw std::logic_error("document larger than 64 KiB");
    text.resize(documentSize, ' ');
    return text;
}

// One element with as many promoted games as fit in 64 KiB.
std::string oneLargeElement() {
    std::string packages;
    int count = 0;
    while (packages.size() + package(count + 1).size() + 300 < documentSize)
        packages += package(++count);
    return padded("<AdConfig><IDs NativePopupCount=\"" + std::to_string(count) + "\"" + addresses +
                  packages + "/></AdConfig>");
}

// Elements of three promoted games each, as many as fit in 64 KiB.
std::string manySmallElements() {
    const std::string element = "<IDs NativePopupCount=\"3\"" + std::string(addresses) +
                                package(1) + package(2) + package(3) + "/>\n";
    std::string text = "<AdConfig>\n";
    while (text.size() + element.size() + 20 < documentSize) text += element;
    return padded(text + "</AdConfig>");
}

void prepare() {
    engine::Log::setStderr(false);
    engine::Platform::setKind(engine::PlatformKind::Phone);
}

void read(const std::string& plain) {
    Quillonlocal::xmltype = XML::Global;
    QuillonAds::temp_parsingxml(plain);
}

void DecryptAndParse(benchmark::State& state, std::string (*make)()) {
    prepare();
    const std::string document = StringCipher::Encrypt(make(), passPhrase);
    for (auto _ : state) read(StringCipher::Decrypt(document, passPhrase));
    benchmark::DoNotOptimize(QuillonAds::arlist.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentSize));
}

void ParseOnly(benchmark::State& state, std::string (*make)()) {
    prepare();
    const std::string plain = make();
    for (auto _ : state) read(plain);
    benchmark::DoNotOptimize(QuillonAds::arlist.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentSize));
}

BENCHMARK_CAPTURE(DecryptAndParse, OneLargeElement, oneLargeElement)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecryptAndParse, ManySmallElements, manySmallElements)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParseOnly, OneLargeElement, oneLargeElement)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParseOnly, ManySmallElements, manySmallElements)->Unit(benchmark::kMicrosecond);

}  // namespace
