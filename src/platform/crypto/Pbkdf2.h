#pragma once
// Key derivation from a pass phrase: PBKDF2 with HMAC-SHA1 (RFC 2898), the
// derivation the configuration documents are keyed with. OpenSSL does the work.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Pbkdf2 {
  public:
    // LENGTH bytes derived from PASSWORD and SALT with ITERATIONS rounds of
    // HMAC-SHA1. Throws std::invalid_argument when iterations < 1, length is 0
    // or an input is larger than OpenSSL takes; std::runtime_error if OpenSSL fails.
    static std::vector<std::uint8_t> hmacSha1(std::span<const std::uint8_t> password,
                                              std::span<const std::uint8_t> salt, int iterations,
                                              std::size_t length);
};

}  // namespace engine
