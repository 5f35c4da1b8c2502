// Decryption of a 64 KiB configuration document, whole and in its two parts:
// the PBKDF2 key derivation (1000 iterations) and the Rijndael-256 CBC pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ads/StringCipher.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"

namespace {

constexpr const char* passPhrase = "Bn6Lj5Mm6Of7Rv8S";
constexpr std::size_t documentSize = 64 * 1024;

// Builds exactly documentSize bytes. The 74-byte rows overshoot to 65573, resize cuts that back to
// 65526 (it would pad a shorter text with spaces), and the 10-byte closing line makes 65536.
std::string plainDocument() {
    std::string text = "<Config>\n";
    while (text.size() < documentSize - 16) {
        text += "  <IDs NativePopupCount=\"1\" Package1=\"https://example.com/icons/a.png\" />\n";
    }
    text.resize(documentSize - 10, ' ');
    return text + "</Config>\n";
}

void DecryptDocument(benchmark::State& state) {
    // Encrypted once outside the loop, so only Decrypt is timed; the throughput counts plain
    // bytes.
    const std::string document = StringCipher::Encrypt(plainDocument(), passPhrase);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringCipher::Decrypt(document, passPhrase));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * documentSize));
}
BENCHMARK(DecryptDocument)->Unit(benchmark::kMicrosecond);

void DeriveKey(benchmark::State& state) {
    const std::string pass = passPhrase;
    // A fixed salt keeps the work equal between runs. The iteration count comes from StringCipher,
    // so this follows the real cost if that changes.
    const std::vector<std::uint8_t> salt(32, 0x5a);
    const std::span<const std::uint8_t> password(reinterpret_cast<const std::uint8_t*>(pass.data()),
                                                 pass.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::Pbkdf2::hmacSha1(password, salt, StringCipher::KeyIterations, 32));
    }
}
BENCHMARK(DeriveKey)->Unit(benchmark::kMicrosecond);

void DecryptCbc64KiB(benchmark::State& state) {
    // The bytes not listed are zero. Decryption needs the same key and iv as the encryption below.
    const std::array<std::uint8_t, 32> key{1, 2, 3}, iv{4, 5, 6};
    const engine::Rijndael256 cipher(key);
    const std::string plain = plainDocument();
    const auto encrypted =
        cipher.encryptCbc({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, iv);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cipher.decryptCbc(encrypted, iv));
    }
    // Counts the encrypted bytes, the input of the pass, where DecryptDocument counts plain ones.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encrypted.size()));
}
BENCHMARK(DecryptCbc64KiB)->Unit(benchmark::kMicrosecond);

// The input is the Base64 text, which is longer than the document: 65536 bytes alone take 87384
// characters. The throughput is in those characters, so it does not compare directly with the
// other benchmarks.
void Base64Decode64KiB(benchmark::State& state) {
    const std::string text = StringCipher::Encrypt(plainDocument(), passPhrase);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64::decode(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Base64Decode64KiB)->Unit(benchmark::kMicrosecond);

}  // namespace
