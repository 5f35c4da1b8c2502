#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AdconfigCommand.h"
#include "ads/StringCipher.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* phrase = "Tq8Wm2Zr5Xc9Vb1K";

class AdconfigTest : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_.path / name).string(); }

    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }

    std::string read(const std::string& name) const {
        std::ifstream file(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Runs adconfig with ARGS; ENVIRONMENT stands for BUSLINE_CONFIG_PASS.
    int run(std::vector<std::string> args, const char* environment = nullptr) {
        out_.str("");
        err_.str("");
        AdconfigCommand command(out_, err_, environment);
        return command.run(args);
    }

    std::string passFile() const { return write("pass.txt", std::string(phrase) + "\n"); }

    testsupport::TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(AdconfigTest, EncryptThenDecryptGivesBackTheExactBytes) {
    const std::string plain = "<Config>\n  <IDs DN=\"Bus \xc3\x87ity\" />\n</Config>\n";
    write("plain.xml", plain);
    ASSERT_EQ(run({"encrypt", "--pass-file", passFile(), path("plain.xml"), path("doc.txt")}), 0)
        << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(StringCipher::Decrypt(read("doc.txt"), phrase), plain);

    ASSERT_EQ(run({"decrypt", "--pass-file", passFile(), path("doc.txt")}), 0) << err_.str();
    EXPECT_EQ(out_.str(), plain);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(AdconfigTest, TakesThePassPhraseFromTheEnvironmentOrTheFirstLineOfTheFile) {
    write("doc.txt", StringCipher::Encrypt("text", phrase));
    EXPECT_EQ(run({"decrypt", path("doc.txt")}, phrase), 0) << err_.str();
    EXPECT_EQ(out_.str(), "text");

    // CRLF line ending and further lines are not part of the phrase.
    write("crlf.txt", std::string(phrase) + "\r\nsecond line\n");
    EXPECT_EQ(run({"decrypt", "--pass-file=" + path("crlf.txt"), path("doc.txt")}), 0)
        << err_.str();
    EXPECT_EQ(out_.str(), "text");

    // A file without a final newline holds just the phrase.
    write("bare.txt", phrase);
    EXPECT_EQ(run({"decrypt", path("doc.txt"), "--pass-file", path("bare.txt")}), 0) << err_.str();

    // The file wins over the environment.
    EXPECT_EQ(run({"decrypt", "--pass-file", path("bare.txt"), path("doc.txt")}, "wrong"), 0);
}

TEST_F(AdconfigTest, DecryptOfAnEmptyPlainTextPrintsNothingAndSucceeds) {
    write("doc.txt", StringCipher::Encrypt("", phrase));
    EXPECT_EQ(run({"decrypt", path("doc.txt")}, phrase), 0);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "");
}

struct FailureCase {
    const char* name;
    std::string document;  // written to doc.txt
    const char* pass;
    const char* reason;  // expected in the message
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class AdconfigDecryptFailure : public AdconfigTest,
                               public testing::WithParamInterface<FailureCase> {};

TEST_P(AdconfigDecryptFailure, PrintsNothingAndSaysWhy) {
    write("doc.txt", GetParam().document);
    EXPECT_EQ(run({"decrypt", path("doc.txt")}, GetParam().pass), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find(GetParam().reason), std::string::npos) << err_.str();
    EXPECT_EQ(err_.str().find(GetParam().pass), std::string::npos) << "the phrase was printed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdconfigDecryptFailure,
    testing::Values(FailureCase{"WrongPassPhrase",
                                StringCipher::Encrypt(std::string(100, 'a'), "other phrase"),
                                phrase, "wrong pass phrase"},
                    FailureCase{"NotUtf8Text", StringCipher::Encrypt("caf\xe9", phrase), phrase,
                                "not UTF-8 text"},
                    FailureCase{"NotBase64", "not a document!", phrase, "not Base64"},
                    FailureCase{"TooShort", "AAAA", phrase, "too short"},
                    FailureCase{"Truncated", StringCipher::Encrypt("text", phrase).substr(0, 100),
                                phrase, "not a whole number of 32-byte blocks"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(AdconfigTest, FailsOnFilesItCannotUse) {
    EXPECT_EQ(run({"decrypt", path("missing.txt")}, phrase), 1);
    EXPECT_NE(err_.str().find("missing.txt"), std::string::npos);

    write("latin1.txt", "caf\xe9");
    EXPECT_EQ(run({"encrypt", path("latin1.txt"), path("doc.txt")}, phrase), 1);
    EXPECT_NE(err_.str().find("not UTF-8"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("doc.txt")));

    write("plain.txt", "text");
    EXPECT_EQ(run({"encrypt", path("plain.txt"), path("no/such/dir/doc.txt")}, phrase), 1);

    // No pass phrase at all is a failure like an empty one, not bad usage.
    EXPECT_EQ(run({"decrypt", path("plain.txt")}, nullptr), 1);
    EXPECT_NE(err_.str().find("no pass phrase"), std::string::npos) << err_.str();

    write("empty-pass.txt", "\nphrase on the second line\n");
    EXPECT_EQ(run({"decrypt", "--pass-file", path("empty-pass.txt"), path("plain.txt")}), 1);
    EXPECT_NE(err_.str().find("empty"), std::string::npos);
    EXPECT_EQ(run({"decrypt", "--pass-file", path("no-pass.txt"), path("plain.txt")}), 1);
    EXPECT_EQ(run({"decrypt", path("plain.txt")}, ""), 1);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* environment;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

class AdconfigBadUsage : public AdconfigTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(AdconfigBadUsage, ExitsWithTwoAndTheUsage) {
    EXPECT_EQ(run(GetParam().args, GetParam().environment), 2);
    EXPECT_NE(err_.str().find("usage: adconfig encrypt"), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str().find("s3cret"), std::string::npos) << "an argument's secret was printed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdconfigBadUsage,
    testing::Values(
        UsageCase{"NoCommand", {}, phrase}, UsageCase{"UnknownCommand", {"decode", "in"}, phrase},
        UsageCase{"DecryptWithoutInput", {"decrypt"}, phrase},
        UsageCase{"DecryptWithTwoInputs", {"decrypt", "a", "b"}, phrase},
        UsageCase{"EncryptWithoutOutput", {"encrypt", "in"}, phrase},
        UsageCase{"PassFileWithoutName", {"decrypt", "in", "--pass-file"}, phrase},
        UsageCase{
            "PassFileTwice", {"decrypt", "--pass-file", "a", "--pass-file", "b", "in"}, nullptr},
        UsageCase{"PassPhraseOnTheCommandLine", {"decrypt", "--pass=s3cret", "in"}, phrase},
        UsageCase{"UnknownShortOption", {"decrypt", "-p", "s3cret", "in"}, phrase}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
