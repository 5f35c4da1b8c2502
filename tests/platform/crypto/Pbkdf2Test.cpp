/*
 * Runs the HMAC-SHA1 key derivation on published vectors and on inputs at the edge of what it
 * takes. Derived keys are turned into hex text so that they can be compared with the published
 * strings, whose length also sets how many bytes are asked for.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/crypto/Pbkdf2.h"

namespace {

// Returns a view, not a copy: the text must outlive it. The size is passed along, so NUL bytes
// inside count.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// RFC 6070 (the 16777216-iteration vector left out for time).
struct Vector {
    std::string password;
    std::string salt;
    int iterations;
    const char* key;
};

void PrintTo(const Vector& v, std::ostream* os) {
    *os << v.password.size() << "-byte password, " << v.iterations << " iterations";
}

class Pbkdf2Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Pbkdf2Vectors, DerivesTheRfcKey) {
    const Vector& v = GetParam();
    // Two hex digits per byte: 40 digits ask for 20 bytes, one SHA-1 output. The 50-digit key asks
    // for 25 and needs a second block; the 32-digit key asks for 16 and cuts the first short.
    const std::size_t length = std::string_view(v.key).size() / 2;
    EXPECT_EQ(
        hex(engine::Pbkdf2::hmacSha1(bytesOf(v.password), bytesOf(v.salt), v.iterations, length)),
        v.key);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc6070, Pbkdf2Vectors,
    testing::Values(Vector{"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
                    Vector{"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
                    Vector{"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
                    Vector{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
                           "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
                    Vector{std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
                           "56fa6aa75548099dcc37d7f03425e0c3"}));

// An empty span may carry a null pointer, which must work with length 0.
TEST(Pbkdf2, EmptyPasswordAndSaltAreAccepted) {
    const auto key = engine::Pbkdf2::hmacSha1({}, {}, 1, 32);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, engine::Pbkdf2::hmacSha1(bytesOf("x"), {}, 1, 32));
}

TEST(Pbkdf2, RefusesZeroIterationsAndZeroLength) {
    EXPECT_THROW(engine::Pbkdf2::hmacSha1(bytesOf("p"), bytesOf("s"), 0, 32),
                 std::invalid_argument);
    EXPECT_THROW(engine::Pbkdf2::hmacSha1(bytesOf("p"), bytesOf("s"), 1, 0), std::invalid_argument);
}

}  // namespace
