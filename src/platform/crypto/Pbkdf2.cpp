/*
 * Derives key bytes by checking the arguments and handing them to OpenSSL's PBKDF2 with SHA-1 as
 * the HMAC digest; a refused argument or a failed call throws, so the caller never receives a
 * partly filled key.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

namespace engine {

std::vector<std::uint8_t> Pbkdf2::hmacSha1(std::span<const std::uint8_t> password,
                                           std::span<const std::uint8_t> salt, int iterations,
                                           std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    if (length == 0) throw std::invalid_argument("PBKDF2 output length is 0");
    // OpenSSL takes these sizes as int, so a larger one would change its value in the casts below.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX) {
        throw std::invalid_argument("PBKDF2 input too large");
    }
    // OpenSSL wants real pointers even for empty inputs.
    static const unsigned char empty = 0;
    // The data pointer of an empty span may be null. The size passed on is still 0, so the
    // substitute byte adds nothing to the input.
    const auto* passwordBytes = password.empty() ? &empty : password.data();
    const auto* saltBytes = salt.empty() ? &empty : salt.data();

    std::vector<std::uint8_t> key(length);
    const int ok = PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordBytes),
                                     static_cast<int>(password.size()), saltBytes,
                                     static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                     static_cast<int>(length), key.data());
    if (ok != 1) throw std::runtime_error("PBKDF2-HMAC-SHA1 failed in OpenSSL");
    return key;
}

}  // namespace engine
