#pragma once
// Rijndael with a 256-bit block and a 256-bit key (14 rounds), the block
// cipher of the configuration documents, with CBC mode and PKCS#7 padding on
// top. This is not AES: AES fixes the block at 128 bits, and no maintained
// library offers the 256-bit block, so the cipher is ours. For this block
// length ShiftRows moves rows 1, 2 and 3 by 1, 3 and 4 columns. The tests hold
// it to published known-answer values and to libmcrypt's "rijndael-256".
//
// Table-driven; like any table implementation it is not hardened against
// cache-timing observers, which documents shipped with the game do not need.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Rijndael256 {
  public:
    static constexpr std::size_t blockSize = 32;  // bytes
    static constexpr std::size_t keySize = 32;    // bytes
    static constexpr int rounds = 14;

    using ConstBlock = std::span<const std::uint8_t, blockSize>;
    using Block = std::span<std::uint8_t, blockSize>;

    // Expands KEY (32 bytes) into the round keys of both directions.
    explicit Rijndael256(std::span<const std::uint8_t, keySize> key);

    // Encrypts one block; IN and OUT may be the same bytes.
    void encryptBlock(ConstBlock in, Block out) const;
    // Decrypts one block; IN and OUT may be the same bytes.
    void decryptBlock(ConstBlock in, Block out) const;

    // CBC encryption of PLAIN (any length, empty included) after PKCS#7 padding
    // with 1 to 32 bytes; the result is the next multiple of 32 bytes above it.
    std::vector<std::uint8_t> encryptCbc(std::span<const std::uint8_t> plain, ConstBlock iv) const;

    // Reverses encryptCbc; nullopt when CIPHER is empty or not a multiple of
    // 32 bytes long, or its padding is not valid PKCS#7 (as after a wrong key).
    std::optional<std::vector<std::uint8_t>> decryptCbc(std::span<const std::uint8_t> cipher,
                                                        ConstBlock iv) const;

  private:
    static constexpr std::size_t columns = blockSize / 4;
    using RoundKeys = std::array<std::uint32_t, columns*(rounds + 1)>;

    RoundKeys encryptKeys_{};
    RoundKeys decryptKeys_{};  // for the equivalent inverse cipher
};

}  // namespace engine
