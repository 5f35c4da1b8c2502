/*
 * Encrypts and decrypts text with a key derived from a pass phrase. The message is Base64 over
 * salt, initialisation vector and CBC body, in that order. TryDecryptBytes does the actual
 * decryption, TryDecrypt adds the UTF-8 repair, and Decrypt reduces every reported failure to an
 * empty string. Encrypt builds the same layout, so a change to the sizes, the iteration count or
 * the order must be made for both directions and makes existing documents unreadable.
 */
#include "ads/StringCipher.h"

#include <cstdint>
#include <span>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/SecureRandom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A view, not a copy: the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Repeats the whole key derivation on each call, because the salt differs from message to message.
engine::Rijndael256 cipherFor(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
    const Bytes key = engine::Pbkdf2::hmacSha1(
        bytesOf(passPhrase), salt, StringCipher::KeyIterations, engine::Rijndael256::keySize);
    return engine::Rijndael256(std::span<const std::uint8_t, engine::Rijndael256::keySize>(
        key.data(), engine::Rijndael256::keySize));
}

}  // namespace

// An empty result can mean failure or an empty plain text; TryDecrypt tells them apart.
std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    return TryDecrypt(cipherText, passPhrase).value_or(std::string());
}

std::optional<std::string> StringCipher::TryDecrypt(std::string_view cipherText,
                                                    std::string_view passPhrase, Failure* failure) {
    const std::optional<std::string> bytes = TryDecryptBytes(cipherText, passPhrase, failure);
    if (!bytes) return std::nullopt;
    return ToUtf8(*bytes);
}

std::optional<std::string> StringCipher::TryDecryptBytes(std::string_view cipherText,
                                                         std::string_view passPhrase,
                                                         Failure* failure) {
    // Writes the reason only on failure; after a success the caller's variable keeps its old
    // value.
    auto fail = [failure](Failure why) {
        if (failure) *failure = why;
        return std::nullopt;
    };
    const std::optional<Bytes> document = engine::Base64::decode(cipherText);
    if (!document) return fail(Failure::BadBase64);
    // Makes the slicing below valid. A document of exactly salt plus vector passes here, but its
    // empty body is then refused as NotWholeBlocks.
    if (document->size() < SaltSize + IvSize) return fail(Failure::TooShort);

    const std::span<const std::uint8_t> all(*document);
    const auto salt = all.first(SaltSize);
    const auto iv = all.subspan(SaltSize).first<IvSize>();
    const auto body = all.subspan(SaltSize + IvSize);
    // Checked before the key derivation, which is the expensive part.
    if (body.empty() || body.size() % engine::Rijndael256::blockSize != 0) {
        return fail(Failure::NotWholeBlocks);
    }

    const std::optional<Bytes> plain = cipherFor(passPhrase, salt).decryptCbc(body, iv);
    // A wrong pass phrase usually shows up here, since the derived key then yields padding that
    // does not fit.
    if (!plain) return fail(Failure::BadPadding);
    return std::string(reinterpret_cast<const char*>(plain->data()), plain->size());
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    // Fresh random salt and vector each time, so encrypting the same text twice gives different
    // results.
    Bytes document = engine::SecureRandom::bytes(SaltSize + IvSize);
    const std::span<const std::uint8_t> head(document);
    const Bytes body = cipherFor(passPhrase, head.first(SaltSize))
                           .encryptCbc(bytesOf(plainText), head.subspan(SaltSize).first<IvSize>());
    // head points into document, and this insert may move the buffer, so the body has to be
    // computed before it.
    document.insert(document.end(), body.begin(), body.end());
    return engine::Base64::encode(document);
}

namespace {

// Length of the well-formed UTF-8 sequence at P (no overlong forms, surrogates
// or code points above U+10FFFF), or 0 when the bytes there are not one.
std::size_t sequenceLength(const unsigned char* p, const unsigned char* end) {
    auto continuation = [](unsigned char c) { return (c & 0xc0) == 0x80; };
    // The caller must ensure p < end, because the lead byte is read before any length check.
    const unsigned char lead = *p;
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // overlong
        if (lead == 0xf4) high = 0x8f;  // above U+10FFFF
    } else {
        // Covers stray continuation bytes, 0xc0 and 0xc1, which could only start overlong forms,
        // and leads above 0xf4.
        return 0;
    }
    // Must precede the reads below: 0xe2 0x82 at the end of the text announces three bytes but has
    // two, so the result is 0.
    if (static_cast<std::size_t>(end - p) < length) return 0;
    // For example 0xed 0xa0 0x80 fails here: the lead lowered the upper limit to 0x9f, and 0xa0 is
    // above it.
    if (p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(p[i])) return 0;
    }
    return length;
}

}  // namespace

// Empty input counts as well-formed.
bool StringCipher::IsUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const std::size_t length = sequenceLength(p, end);
        if (length == 0) return false;
        p += length;
    }
    return true;
}

std::string StringCipher::ToUtf8(std::string_view bytes) {
    constexpr std::string_view replacement = "\xef\xbf\xbd";  // U+FFFD
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* p = begin;
    const auto* end = p + bytes.size();
    std::string text;
    // Only a starting size: each replaced byte grows to three, so the text may end up longer than
    // the input.
    text.reserve(bytes.size());
    while (p < end) {
        const std::size_t length = sequenceLength(p, end);
        if (length == 0) {
            text += replacement;
            // Moves on by one byte only, so a valid character right after a broken lead is kept:
            // 0xe2 0x41 becomes U+FFFD and "A". A cut-off 0xe2 0x82 at the end gives two
            // replacements.
            ++p;
        } else {
            text.append(bytes.substr(static_cast<std::size_t>(p - begin), length));
            p += length;
        }
    }
    return text;
}
