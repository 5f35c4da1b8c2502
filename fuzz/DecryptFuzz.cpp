// libFuzzer target for the document decryption path. The first input byte
// picks the layer, the rest is its input:
//   0  StringCipher::TryDecrypt of the text under a fixed pass phrase
//   1  Base64::decode; whatever decodes must encode back to the same digits
//   2  Rijndael256::decryptCbc under a fixed key; whatever decrypts must
//      encrypt back to the same cipher text
// A broken property aborts, so libFuzzer reports it like a crash.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "ads/StringCipher.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"

namespace {

constexpr const char* passPhrase = "Fz7Qm2Xp9Lr4Tw6K";

void require(bool condition) {
    if (!condition) std::abort();
}

void decryptDocument(std::string_view text) {
    StringCipher::Failure failure{};
    const auto plain = StringCipher::TryDecrypt(text, passPhrase, &failure);
    if (plain) require(StringCipher::IsUtf8(*plain));
    require(StringCipher::Decrypt(text, passPhrase) == plain.value_or(std::string()));
}

void decodeBase64(std::string_view text) {
    const auto bytes = engine::Base64::decode(text);
    if (!bytes) return;
    std::string digits;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    }
    require(engine::Base64::encode(*bytes) == digits);
}

void decryptCbc(std::span<const std::uint8_t> cipherText) {
    static const std::uint8_t key[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                         23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    static const std::uint8_t iv[32] = {};
    static const engine::Rijndael256 cipher{std::span<const std::uint8_t, 32>(key)};
    const auto plain = cipher.decryptCbc(cipherText, std::span<const std::uint8_t, 32>(iv));
    if (!plain) return;
    const auto again = cipher.encryptCbc(*plain, std::span<const std::uint8_t, 32>(iv));
    require(std::equal(again.begin(), again.end(), cipherText.begin(), cipherText.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 3) {
        case 0:
            decryptDocument(text);
            break;
        case 1:
            decodeBase64(text);
            break;
        default:
            decryptCbc(rest);
            break;
    }
    return 0;
}
