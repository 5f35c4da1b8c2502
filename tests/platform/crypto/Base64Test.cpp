/*
 * Checks the Base64 encoder and decoder against each other and against fixed texts. The RFC
 * vectors run both ways, the decode table pins down which irregular texts are accepted or refused,
 * and the last test sends pseudo-random bytes through encode and back. Decode reports a refusal as
 * an empty optional, which is different from a successful result of no bytes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/crypto/Base64.h"

namespace {

// The conversion to unsigned keeps the bit pattern of chars above 0x7f, so "\xfb" becomes 251.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// RFC 4648 section 10.
struct Vector {
    const char* plain;
    const char* encoded;
};

void PrintTo(const Vector& v, std::ostream* os) {
    *os << '"' << v.plain << '"';
}

class Base64Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodesAndDecodesTheRfcVector) {
    const auto bytes = bytesOf(GetParam().plain);
    EXPECT_EQ(engine::Base64::encode(bytes), GetParam().encoded);
    // An optional without a value equals no vector, so a refusal fails here, even for the vector
    // of no bytes.
    EXPECT_EQ(engine::Base64::decode(GetParam().encoded), bytes);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                         Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                         Vector{"fooba", "Zm9vYmE="},
                                         Vector{"foobar", "Zm9vYmFy"}));

// The text is a std::string and not a char pointer so that a case can hold a NUL byte.
struct DecodeCase {
    const char* name;
    std::string text;
    std::optional<std::string> bytes;  // nullopt: must be refused
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Base64Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decode, AcceptsOnlyStrictText) {
    const auto decoded = engine::Base64::decode(GetParam().text);
    if (!GetParam().bytes) {
        EXPECT_FALSE(decoded.has_value());
    } else {
        // ASSERT stops the test here, because reading an optional without a value is undefined.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytesOf(*GetParam().bytes));
    }
}

// Space, tab, CR and LF are skipped anywhere, even between pads; a vertical tab is refused. Unused
// bits must be zero: "Zh==" has the same first eight bits as "Zg==" (0x66, "f"), but h is 33,
// binary 100001, and leaves 0001 over. "+/+/" is 62, 63, 62, 63, which packs into fb ff bf.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Decode,
    testing::Values(DecodeCase{"BothExtraCharacters", "+/+/", std::string("\xfb\xff\xbf")},
                    DecodeCase{"TrailingNewline", "Zm9vYmFy\n", "foobar"},
                    DecodeCase{"TrailingCrLf", "Zm9v\r\n", "foo"},
                    DecodeCase{"WrappedLines", "Zm9v\nYmFy\n", "foobar"},
                    DecodeCase{"SpacesAndTabs", " Zm 9v\tYg= =", "foob"},
                    DecodeCase{"OnlyWhitespace", " \n", ""},
                    DecodeCase{"UrlSafeMinus", "Zm-v", std::nullopt},
                    DecodeCase{"UrlSafeUnderscore", "Zm_v", std::nullopt},
                    DecodeCase{"NonAsciiByte", "Zm9v\xc3\xa9", std::nullopt},
                    DecodeCase{"NulByte", std::string("Zm9v\0", 5), std::nullopt},
                    DecodeCase{"VerticalTab", "Zm9v\v", std::nullopt},
                    DecodeCase{"MissingPadding", "Zg", std::nullopt},
                    DecodeCase{"MissingOnePad", "Zg=", std::nullopt},
                    DecodeCase{"LengthNotMultipleOfFour", "Zm9vY", std::nullopt},
                    DecodeCase{"ThreePads", "Z===", std::nullopt},
                    DecodeCase{"OnlyPads", "====", std::nullopt},
                    DecodeCase{"PadInTheMiddle", "Zg==Zg==", std::nullopt},
                    DecodeCase{"DataAfterPad", "Zm=v", std::nullopt},
                    DecodeCase{"LeadingPad", "=Zm9", std::nullopt},
                    DecodeCase{"NonZeroBitsBeforeTwoPads", "Zh==", std::nullopt},
                    DecodeCase{"NonZeroBitsBeforeOnePad", "Zm9=", std::nullopt}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Base64, RoundTripsEveryLengthAndByteValue) {
    std::mt19937 random(7);
    for (std::size_t length = 0; length <= 100; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        const std::string text = engine::Base64::encode(bytes);
        // Each started group of three bytes gives four characters: 100 bytes make 102 / 3 * 4 =
        // 136.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(engine::Base64::decode(text), bytes) << "length " << length;
    }
}

}  // namespace
