/*
 * Fills buffers from OpenSSL's generator, throwing as soon as a request fails, in which case the
 * buffer may be only partly filled.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace engine {

void SecureRandom::fill(std::span<std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // RAND_bytes takes its count as int, so a larger buffer is filled in several calls.
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), INT_MAX);
        if (RAND_bytes(bytes.data(), static_cast<int>(chunk)) != 1) {
            throw std::runtime_error("the system random generator failed");
        }
        bytes = bytes.subspan(chunk);
    }
}

std::vector<std::uint8_t> SecureRandom::bytes(std::size_t count) {
    std::vector<std::uint8_t> result(count);
    fill(result);
    return result;
}

}  // namespace engine
