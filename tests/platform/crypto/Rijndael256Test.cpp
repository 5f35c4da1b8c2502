/*
 * Checks the 256-bit-block Rijndael cipher from single blocks up to padded CBC messages. Published
 * answers fix the block transform, and repeated encryption lets a small error grow until it shows.
 * The CBC tests then rely on that transform: one checks sizes and round trips, and another builds
 * cipher text from single-block calls so that it can control the padding the decryption meets.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/Rijndael256.h"

namespace {

using engine::Rijndael256;
using Block = std::array<std::uint8_t, 32>;

// Expects 64 digits. With fewer, substr or stoi throws; digits past the 64th are ignored.
Block fromHex(std::string_view hex) {
    Block bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] =
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    }
    return bytes;
}

// Counts upwards from the given byte: sequence(100) holds 100 to 131. The cast would wrap past
// 255.
Block sequence(std::uint8_t first) {
    Block bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// Sets bits in byte 0 only. The case names count bits from the most significant end, so 0x80 is
// bit 0, 0x40 bit 1 and 0x10 bit 3.
Block firstByte(std::uint8_t value) {
    Block bytes{};
    bytes[0] = value;
    return bytes;
}

const Block zero{};

// Published known answers for a 256-bit block under a 256-bit key.
struct KnownAnswer {
    const char* name;
    Block key;
    Block plain;
    const char* cipher;
};

void PrintTo(const KnownAnswer& c, std::ostream* os) {
    *os << c.name;
}

class Rijndael256KnownAnswers : public testing::TestWithParam<KnownAnswer> {};

TEST_P(Rijndael256KnownAnswers, EncryptsAndDecryptsThePublishedBlock) {
    const KnownAnswer& v = GetParam();
    const Rijndael256 cipher(v.key);
    Block out{};
    cipher.encryptBlock(v.plain, out);
    EXPECT_EQ(out, fromHex(v.cipher));
    // Input and output are the same block here, so decryptBlock must not overwrite input it has
    // yet to read. The cipher text was compared just before, as this call replaces it.
    cipher.decryptBlock(out, out);  // in place
    EXPECT_EQ(out, v.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Published, Rijndael256KnownAnswers,
    testing::Values(
        // The designers' reference code test ("The Design of Rijndael"): the
        // all-zero block under the all-zero key, then its cipher text again.
        KnownAnswer{"ZeroKeyZeroBlock", zero, zero,
                    "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
        KnownAnswer{"ZeroKeySecondEncryption", zero,
                    fromHex("c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"),
                    "9843e807319c32ad1ea3935ef56a2ba96e4bf19c30e47d88a2b97cbbf2e159e7"},
        KnownAnswer{"CountingKeyCountingBlock", sequence(0), sequence(0),
                    "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
        // Brian Gladman's vector set (the FIPS-197 key and plaintext, extended).
        KnownAnswer{"GladmanFullLength",
                    fromHex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe"),
                    fromHex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8"),
                    "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
        // NESSIE Rijndael-256-256, sets 1 and 2 (one key or plaintext bit set).
        KnownAnswer{"NessieKeyBit0", firstByte(0x80), zero,
                    "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
        KnownAnswer{"NessieKeyBit1", firstByte(0x40), zero,
                    "1f00b4dd622c0b2951f25970b0ed47a65f513112daca242b5292ca314917bf94"},
        KnownAnswer{"NessieKeyBit3", firstByte(0x10), zero,
                    "b4adf28c3a85c337aa3150e3032b941aa49f12f911221dd91a62919cad447cfb"},
        KnownAnswer{"NessieTextBit0", zero, firstByte(0x80),
                    "159a08e46e616e6e9978502010daff922eb362e77dcaaf02eaeb7354eb8b8dba"},
        KnownAnswer{"NessieTextBit2", zero, firstByte(0x20),
                    "87b829fb7b0c16c408151d323fcb8b56ebc0573747d46c2b47bfd533ed3273c9"}),
    [](const testing::TestParamInfo<KnownAnswer>& info) { return std::string(info.param.name); });

// Each output is the next input, so one wrong bit in any round spreads through the rest. The way
// back must end at the starting block.
TEST(Rijndael256, ThousandFoldEncryptionMatchesNessie) {
    const Rijndael256 cipher(firstByte(0x80));
    Block block{};
    for (int i = 0; i < 1000; ++i) cipher.encryptBlock(block, block);
    EXPECT_EQ(block, fromHex("16990d2f01f21a61678538bd10f1f231a1dcb8d4e73cddf6a33b5b5fa2368e14"));
    for (int i = 0; i < 1000; ++i) cipher.decryptBlock(block, block);
    EXPECT_EQ(block, zero);
}

TEST(Rijndael256Cbc, PadsToTheNextWholeBlockAndRoundTrips) {
    const Rijndael256 cipher(sequence(1));
    const Block iv = sequence(100);
    for (std::size_t length = 0; length <= 97; ++length) {
        std::vector<std::uint8_t> plain(length);
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 31);
        const auto encrypted = cipher.encryptCbc(plain, iv);
        // There is always at least one byte of padding: 0 and 31 bytes give 32, 32 bytes give 64,
        // and 97 bytes give 128. The lengths cross the block limits at 32, 64 and 96.
        EXPECT_EQ(encrypted.size(), (length / 32 + 1) * 32) << "length " << length;
        EXPECT_EQ(cipher.decryptCbc(encrypted, iv), plain) << "length " << length;
    }
}

TEST(Rijndael256Cbc, RefusesCipherTextThatIsNotWholeBlocks) {
    const Rijndael256 cipher(zero);
    // 0 is a multiple of 32 but is refused too, since even an empty message encrypts to one block
    // of padding.
    for (std::size_t length : {0, 1, 31, 33, 63}) {
        EXPECT_FALSE(cipher.decryptCbc(std::vector<std::uint8_t>(length), zero).has_value())
            << "length " << length;
    }
}

// The last plain bytes as the decryption sees them, and what the padding check
// makes of them.
struct PaddingCase {
    const char* name;
    std::vector<std::uint8_t> tail;   // the last bytes of a two-block message of 0x61
    std::optional<std::size_t> kept;  // plain bytes left after the padding, or refused
};

void PrintTo(const PaddingCase& c, std::ostream* os) {
    *os << c.name;
}

class Rijndael256Padding : public testing::TestWithParam<PaddingCase> {};

// encryptCbc would add valid padding after the tail, and decryptCbc would then judge that and
// never the tail under test. So the two blocks are chained here from encryptBlock calls.
TEST_P(Rijndael256Padding, ChecksPkcs7) {
    std::vector<std::uint8_t> plain(64, 0x61);
    const auto& tail = GetParam().tail;
    // The tail is aligned to the end of the message; one of 33 bytes reaches back into the first
    // block.
    std::copy(tail.begin(), tail.end(), plain.end() - static_cast<std::ptrdiff_t>(tail.size()));
    // CBC by hand with a zero IV, so that no padding is added.
    const Rijndael256 cipher(sequence(9));
    Block first{}, second{}, input{};
    std::copy(plain.begin(), plain.begin() + 32, input.begin());
    cipher.encryptBlock(input, first);
    // The CBC step: the second plain block is XORed with the first cipher block before it is
    // encrypted. The first block skips this because XOR with a zero IV changes nothing.
    for (std::size_t i = 0; i < 32; ++i) input[i] = plain[32 + i] ^ first[i];
    cipher.encryptBlock(input, second);
    std::vector<std::uint8_t> encrypted(first.begin(), first.end());
    encrypted.insert(encrypted.end(), second.begin(), second.end());

    const auto decrypted = cipher.decryptCbc(encrypted, zero);
    if (!GetParam().kept) {
        EXPECT_FALSE(decrypted.has_value());
    } else {
        ASSERT_TRUE(decrypted.has_value());
        EXPECT_EQ(*decrypted,
                  std::vector<std::uint8_t>(plain.begin(), plain.begin() + *GetParam().kept));
    }
}

// The last byte n must be 1 to 32 and the last n bytes must all equal n; then 64 - n bytes are
// kept, so five 5s leave 59. 33 times 0x21 agrees with itself but is longer than a block. With 31
// times 0x20, the 32nd byte from the end is still 0x61, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rijndael256Padding,
    testing::Values(
        PaddingCase{"OneByte", {0x01}, 63}, PaddingCase{"FiveBytes", {5, 5, 5, 5, 5}, 59},
        PaddingCase{"WholeBlock", std::vector<std::uint8_t>(32, 0x20), 32},
        PaddingCase{"ZeroLength", {0x00}, std::nullopt},
        PaddingCase{"LongerThanABlock", std::vector<std::uint8_t>(33, 0x21), std::nullopt},
        PaddingCase{"LastByteOnly", {0x61, 0x02}, std::nullopt},
        PaddingCase{"OneWrongByteInside", {4, 3, 4, 4}, std::nullopt},
        PaddingCase{"WholeBlockOneShort", std::vector<std::uint8_t>(31, 0x20), std::nullopt}),
    [](const testing::TestParamInfo<PaddingCase>& info) { return std::string(info.param.name); });

}  // namespace
