/*
 * Checks the encrypted text format of StringCipher from both sides: reading a fixed document made
 * elsewhere, and reading back what Encrypt writes. Under the Base64 lie 32 bytes of salt, 32 bytes
 * of IV and then whole 32-byte blocks with PKCS#7 padding. The failure cases change one thing in
 * the fixed document and expect TryDecrypt to give no value, with a reason where it is certain,
 * and Decrypt to give the empty string. Since salt and IV are fresh for each call, Encrypt is
 * judged by size and round trip and not against a fixed text. The last tests cover the step from
 * decrypted bytes to well-formed UTF-8.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/StringCipher.h"
#include "platform/crypto/Base64.h"

namespace {

using Failure = StringCipher::Failure;
using Bytes = std::vector<std::uint8_t>;

// The reference document below was made with this pass phrase, so the two can only be changed
// together.
constexpr const char* passPhrase = "Km7Ho8Su6Re3Uj2Z";

// Made outside this code base: OpenSSL's PBKDF2 and libmcrypt's rijndael-256 in
// CBC mode, salt a0..bf, IV 5a^(7i), PKCS#7 padding added by hand.
constexpr const char* referenceDocument =
    "oKGio6SlpqeoqaqrrK2ur7CxsrO0tba3uLm6u7y9vr9aXVRPRnlwa2JlHBcOATgzKi0k39bJwPvy9eznnpGIgy0EqxvwOm"
    "xvS07X7QYw9B+2LDlvpfKLUi/nSdbgv08SQ7z2+ZVvD7+8htYTFDzxxJWhAnUe2Glbhdsm0nELP4TbkIcpTRhwhnyOgZNh"
    "pSW9WOlyq8RXXI8qUDKMB0hAoos4r6mPLWaTxcTo6k89iVgT1vsDxOj6cUjFE4WcE7Cpdy5+JNhBo0uL9hX0UMNY0fRpMo"
    "Wqka5uIywEePfc5zg=";
constexpr const char* referencePlain =
    "<Config><IDs NativePopupCount=\"0\" DN=\"Bus \xc3\x87ity Games\" "
    "UR=\"https://example.com/global.xml\" AUR=\"https://example.com/account.xml\" /></Config>";

// value() throws when the text is not Base64, so this is for documents known to be well formed.
Bytes decoded(const std::string& text) {
    return engine::Base64::decode(text).value();
}

std::string encoded(const Bytes& bytes) {
    return engine::Base64::encode(bytes);
}

// The reference document with its decoded bytes changed by EDIT.
std::string edited(const std::function<void(Bytes&)>& edit) {
    // The change is made to the decoded bytes and the result encoded again, so the Base64 stays
    // valid and the failure must come from a later stage.
    Bytes bytes = decoded(referenceDocument);
    edit(bytes);
    return encoded(bytes);
}

TEST(StringCipher, DecryptsADocumentMadeByAnIndependentImplementation) {
    EXPECT_EQ(StringCipher::Decrypt(referenceDocument, passPhrase), referencePlain);
}

TEST(StringCipher, DecryptsADocumentWrappedIntoLinesWithAFinalNewline) {
    std::string wrapped;
    const std::string text = referenceDocument;
    // Lines of 76 characters, each ended by CR LF, the last one too. Line ends have to be passed
    // over, while the "*" in the NotBase64 case below must be refused.
    for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
    EXPECT_EQ(StringCipher::Decrypt(wrapped, passPhrase), referencePlain);
}

// The document is a function, so its text is built when the case runs and not while the parameters
// are being registered. Most cases use the common pass phrase; two set their own.
struct FailureCase {
    const char* name;
    std::function<std::string()> document;
    std::optional<Failure> reason;  // nullopt where several reasons are equally possible
    std::string pass = passPhrase;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class StringCipherFailures : public testing::TestWithParam<FailureCase> {};

// Both entry points get the same input: Decrypt must give the empty string, TryDecrypt no value.
// The reason is compared only where the case names one.
TEST_P(StringCipherFailures, GiveTheEmptyString) {
    const std::string document = GetParam().document();
    EXPECT_EQ(StringCipher::Decrypt(document, GetParam().pass), "");

    Failure reason{};
    EXPECT_FALSE(StringCipher::TryDecrypt(document, GetParam().pass, &reason).has_value());
    if (GetParam().reason) {
        EXPECT_EQ(reason, *GetParam().reason);
    }
}

// The cases follow the stages of reading. 63 bytes are one short of salt and IV (32 + 32), hence
// TooShort. Exactly 64 pass that test but leave no block at all, which counts as NotWholeBlocks,
// like a cut of 5 bytes inside a block. A changed salt acts like a wrong pass phrase, because the
// key is derived from both.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringCipherFailures,
    testing::Values(
        FailureCase{"EmptyText", [] { return std::string(); }, Failure::TooShort},
        FailureCase{"NotBase64",
                    [] {
                        const std::string text = referenceDocument;
                        return text.substr(0, 10) + "*" + text.substr(10);
                    },
                    Failure::BadBase64},
        FailureCase{"UrlSafeBase64",
                    [] {
                        // Has an effect because the reference document contains both "+" and "/";
                        // a new one without them would make this case pass valid Base64.
                        std::string text = referenceDocument;
                        for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
                        return text;
                    },
                    Failure::BadBase64},
        FailureCase{"ShorterThanSaltAndIv", [] { return encoded(Bytes(63, 7)); },
                    Failure::TooShort},
        FailureCase{"SaltAndIvOnly", [] { return edited([](Bytes& b) { b.resize(64); }); },
                    Failure::NotWholeBlocks},
        FailureCase{"TruncatedMidBlock",
                    [] { return edited([](Bytes& b) { b.resize(b.size() - 5); }); },
                    Failure::NotWholeBlocks},
        // Losing the last block leaves a plain-text byte where the padding was.
        FailureCase{"TruncatedByABlock",
                    [] { return edited([](Bytes& b) { b.resize(b.size() - 32); }); },
                    Failure::BadPadding},
        // Flipping the top bit of the last byte of the next-to-last block flips
        // the same bit of the padding length, which then exceeds a block.
        FailureCase{"BadPadding", [] { return edited([](Bytes& b) { b[b.size() - 33] ^= 0x80; }); },
                    Failure::BadPadding},
        FailureCase{"WrongPassPhrase", [] { return std::string(referenceDocument); }, std::nullopt,
                    "Km3Qx9Lp2Vt7Rb4n"},
        FailureCase{"EmptyPassPhrase", [] { return std::string(referenceDocument); }, std::nullopt,
                    ""},
        FailureCase{"ChangedSalt", [] { return edited([](Bytes& b) { b[0] ^= 1; }); },
                    std::nullopt}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct RoundTripCase {
    const char* name;
    std::string plain;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class StringCipherRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The lengths 0, 1, 31, 32 and 33 surround the 32-byte block, where the padding changes from
// filling up a block to adding one.
TEST_P(StringCipherRoundTrip, DecryptsWhatEncryptWrote) {
    const std::string& plain = GetParam().plain;
    const std::string document = StringCipher::Encrypt(plain, passPhrase);
    // Padding always adds 1 to 32 bytes, so a full last block is followed by a block of padding
    // alone. 31 characters give 64 + 32 = 96 bytes, 32 give 64 + 64 = 128, and 5000 give 64 + 157
    // * 32 = 5088.
    EXPECT_EQ(decoded(document).size(), 64 + (plain.size() / 32 + 1) * 32);
    const std::optional<std::string> back = StringCipher::TryDecrypt(document, passPhrase);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);
}

// The NonAscii text is split after \x9f because a hex escape takes in all hex digits that follow,
// and the "e" is one. The text with the NUL states its length, 29, because a string made from the
// bare literal would end before the NUL, at 18.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringCipherRoundTrip,
    testing::Values(RoundTripCase{"Empty", ""}, RoundTripCase{"OneByte", "a"},
                    RoundTripCase{"OneShortOfABlock", std::string(31, 'x')},
                    RoundTripCase{"OneBlock", std::string(32, 'x')},
                    RoundTripCase{"OneOverABlock", std::string(33, 'x')},
                    RoundTripCase{"NonAscii",
                                  "Gr\xc3\xbc\xc3\x9f"
                                  "e \xe2\x80\x94 "
                                  "\xe3\x83\x90\xe3\x82\xb9 \xf0\x9f\x9a\x8c"},
                    RoundTripCase{"LineEndsAndNul",
                                  std::string("line one\r\nline two\0with a NUL", 29)},
                    RoundTripCase{"Long", std::string(5000, '<')}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// The same text and pass phrase twice: salt (bytes 0 to 31), IV (32 to 63) and the blocks after
// them must each differ.
TEST(StringCipher, EncryptUsesAFreshSaltAndIvEachTime) {
    const Bytes first = decoded(StringCipher::Encrypt("same text", passPhrase));
    const Bytes second = decoded(StringCipher::Encrypt("same text", passPhrase));
    EXPECT_NE(Bytes(first.begin(), first.begin() + 32), Bytes(second.begin(), second.begin() + 32));
    EXPECT_NE(Bytes(first.begin() + 32, first.begin() + 64),
              Bytes(second.begin() + 32, second.begin() + 64));
    EXPECT_NE(Bytes(first.begin() + 64, first.end()), Bytes(second.begin() + 64, second.end()));
}

TEST(StringCipher, PlainBytesThatAreNotUtf8AreReadWithReplacementCharacters) {
    // 0xE9 is an e with an acute accent in Latin-1, but in UTF-8 it opens a three-byte sequence.
    // The quote after it cannot continue one, so that single byte becomes U+FFFD (EF BF BD) and
    // the text around it stays.
    const std::string document = StringCipher::Encrypt("<IDs DN=\"caf\xe9\"/>", passPhrase);
    EXPECT_EQ(StringCipher::Decrypt(document, passPhrase), "<IDs DN=\"caf\xef\xbf\xbd\"/>");
    EXPECT_EQ(StringCipher::TryDecrypt(document, passPhrase), "<IDs DN=\"caf\xef\xbf\xbd\"/>");
}

TEST(StringCipher, TryDecryptTellsAnEmptyTextFromAFailure) {
    // Even the empty text is stored as a block of padding, so its document has 96 bytes and is a
    // proper one.
    const std::string emptyDocument = StringCipher::Encrypt("", passPhrase);
    const auto empty = StringCipher::TryDecrypt(emptyDocument, passPhrase);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    EXPECT_FALSE(StringCipher::TryDecrypt(emptyDocument, "another pass").has_value());
    // Decrypt cannot tell them apart.
    EXPECT_EQ(StringCipher::Decrypt(emptyDocument, passPhrase),
              StringCipher::Decrypt(emptyDocument, "another pass"));
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class StringCipherUtf8 : public testing::TestWithParam<Utf8Case> {};

// The result must be well formed for any input, equal to the input exactly when that was valid,
// and hold U+FFFD exactly when it was not. A valid case added here must therefore not contain
// U+FFFD itself.
TEST_P(StringCipherUtf8, AcceptsOnlyWellFormedUtf8AndReplacesTheRest) {
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(StringCipher::IsUtf8(bytes), GetParam().valid);
    const std::string text = StringCipher::ToUtf8(bytes);
    EXPECT_TRUE(StringCipher::IsUtf8(text));
    EXPECT_EQ(text == bytes, GetParam().valid);
    EXPECT_EQ(text.find("\xef\xbf\xbd") != std::string::npos, !GetParam().valid);
}

// Many cases are neighbours across a limit: F4 8F BF BF is U+10FFFF and F4 90 80 80 would be
// U+110000; ED 9F BF is U+D7FF and ED A0 80 would be the surrogate U+D800. The three overlong ones
// all spell "/" (0x2F) in more bytes than it needs.
INSTANTIATE_TEST_SUITE_P(Cases, StringCipherUtf8,
                         testing::Values(Utf8Case{"Ascii", "plain", true},
                                         Utf8Case{"TwoBytes", "\xc3\xa9", true},
                                         Utf8Case{"ThreeBytes", "\xe2\x82\xac", true},
                                         Utf8Case{"FourBytes", "\xf0\x9f\x9a\x8c", true},
                                         Utf8Case{"LastCodePoint", "\xf4\x8f\xbf\xbf", true},
                                         Utf8Case{"LastBeforeSurrogates", "\xed\x9f\xbf", true},
                                         Utf8Case{"Latin1", "caf\xe9", false},
                                         Utf8Case{"StrayContinuation", "\x80", false},
                                         Utf8Case{"OverlongTwoBytes", "\xc0\xaf", false},
                                         Utf8Case{"OverlongThreeBytes", "\xe0\x80\xaf", false},
                                         Utf8Case{"OverlongFourBytes", "\xf0\x80\x80\xaf", false},
                                         Utf8Case{"Surrogate", "\xed\xa0\x80", false},
                                         Utf8Case{"AboveLastCodePoint", "\xf4\x90\x80\x80", false},
                                         Utf8Case{"LeadF5", "\xf5\x80\x80\x80", false},
                                         Utf8Case{"CutShort", "ab\xe2\x82", false},
                                         Utf8Case{"BadThirdByte", "\xe2\x82\x41", false}),
                         [](const testing::TestParamInfo<Utf8Case>& info) {
                             // GoogleTest makes this part of the test's name, so case names must
                             // be unique within the list and made of letters and digits.
                             return std::string(info.param.name);
                         });

}  // namespace
