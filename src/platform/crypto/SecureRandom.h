#pragma once
// Unpredictable bytes for salts, initialisation vectors and keys, from the
// system's cryptographic generator through OpenSSL (RAND_bytes). Game
// randomness (traffic, rewards) has no need of it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class SecureRandom {
  public:
    // Fills BYTES with fresh random bytes; throws std::runtime_error when the
    // generator cannot deliver, never falling back to weaker bytes.
    static void fill(std::span<std::uint8_t> bytes);

    // COUNT fresh random bytes; throws like fill.
    static std::vector<std::uint8_t> bytes(std::size_t count);
};

}  // namespace engine
