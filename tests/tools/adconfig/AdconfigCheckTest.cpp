// adconfig check: what the game reads from a document, compared whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AdconfigCommand.h"
#include "ads/StringCipher.h"
#include "support/TestPaths.h"

namespace {

// The pass phrase the command is given; document() encrypts with it too unless told otherwise.
constexpr const char* phrase = "Jd4Ks8Lw2Mq6Np0R";

class AdconfigCheck : public testing::Test {
  protected:
    // Encrypts the text and writes it in binary mode, so no newline translation alters it. The
    // file name is fixed, so a second call in one test replaces the first document.
    std::string document(const std::string& xml, const char* pass = phrase) {
        const std::string file = (dir_.path / "doc.txt").string();
        std::ofstream(file, std::ios::binary) << StringCipher::Encrypt(xml, pass);
        return file;
    }
    // Empties both streams and builds a new command, so afterwards out_ and err_ hold the output
    // of this run only.
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        AdconfigCommand command(out_, err_, phrase);
        return command.run(args);
    }

    testsupport::TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// Package1 leads to a valid id and Package3 to a bad one; Package2 is left out although the count
// is 3.
const std::string local = R"(<?xml version="1.0"?>
<AdConfig>
  <IDs NativePopupCount="3"
       Package1="https://ads.example.com/i/com.example.citycoach.png"
       Package3="https://ads.example.com/i/bad-id.png"
       DN="Example Games" UR="https://ads.example.com/g.xml" AUR="https://ads.example.com/a.xml"/>
</AdConfig>
)";

// A bad package id does not fail the check: the exit code stays 0 and the skipped game shows as an
// [error] line in the report on out_. The missing Package2 brings no line of its own.
TEST_F(AdconfigCheck, PrintsWhatTheGameReadsFromALocalDocument) {
    EXPECT_EQ(run({"check", document(local)}), 0) << err_.str();
    EXPECT_EQ(
        out_.str(),
        "type: Local\n"
        "NativePopupCount: 3\n"
        "promoted: com.example.citycoach https://ads.example.com/i/com.example.citycoach.png\n"
        "DN: Example Games\n"
        "UR: https://ads.example.com/g.xml\n"
        "AUR: https://ads.example.com/a.xml\n"
        "[error] ]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]\n"
        "[error] getstringname     https://ads.example.com/i/com.example.citycoach.png\n"
        "[error] getstringname     https://ads.example.com/i/bad-id.png\n"
        "[error] Promoted game skipped: \"bad-id\" in \"https://ads.example.com/i/bad-id.png\" "
        "is not a valid package id\n"
        "[error] XML Type Changed Local to AGlobal\n");
    EXPECT_EQ(err_.str(), "");
}

// AGlobal does without DN, UR and AUR: they are printed empty and the exit code is still 0. The
// option is given here in its --type=VALUE form.
TEST_F(AdconfigCheck, ReadsTheAccountTypeWithoutAddresses) {
    const std::string file = document(
        "<r><IDs NativePopupCount=\"1\" "
        "Package1=\"https://ads.example.com/i/com.example.a.png\"/></r>");
    EXPECT_EQ(run({"check", "--type=AGlobal", file}), 0) << err_.str();
    EXPECT_EQ(out_.str(),
              "type: AGlobal\n"
              "NativePopupCount: 1\n"
              "promoted: com.example.a https://ads.example.com/i/com.example.a.png\n"
              "DN: \nUR: \nAUR: \n"
              "[error] ]]]]]]]]]]]]]]]]]]]]]]]]]   AACCOOUUNNTT ]]]]]]]]]]]]]]]]]]]]]]]]]]\n"
              "[error] getstringname     https://ads.example.com/i/com.example.a.png\n");
}

// Global without AUR fails, yet the report still shows the DN and UR that were found. The reason
// goes to err_, apart from the report. The option comes after the file here, with its value as a
// separate argument.
TEST_F(AdconfigCheck, AFailedExtractionExitsWithOneAfterTheReport) {
    const std::string file =
        document("<r><IDs NativePopupCount=\"0\" DN=\"Example Games\" UR=\"u\"/></r>");
    EXPECT_EQ(run({"check", file, "--type", "Global"}), 1);
    EXPECT_EQ(out_.str(),
              "type: Global\n"
              "NativePopupCount: 0\n"
              "DN: Example Games\n"
              "UR: u\n"
              "AUR: \n"
              "[error] ]]]]]]]]]]]]]]]]]]]]]]]]]]GGGLLLOOOBBBAAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]\n"
              "[error] Ads Not Initialized\n");
    EXPECT_NE(err_.str().find("IDs element without \"AUR\""), std::string::npos) << err_.str();
}

TEST_F(AdconfigCheck, ADocumentThatDoesNotDecryptIsReadAsEmptyText) {
    // About one salt in 256 makes a wrong phrase pass the padding check (and
    // the game then reads noise), so take a document the padding check rejects.
    std::string encrypted;
    // Encrypts again until the phrase is rejected. About 255 tries in 256 are, so one pass is
    // nearly always enough.
    do {
        encrypted = StringCipher::Encrypt(local, "another phrase");
    } while (StringCipher::TryDecryptBytes(encrypted, phrase));
    const std::string file = (dir_.path / "doc.txt").string();
    std::ofstream(file, std::ios::binary) << encrypted;
    // The report is that of an empty document, with zero and blank values and exit code 1, while
    // err_ names the phrase as the cause.
    EXPECT_EQ(run({"check", file}), 1);
    EXPECT_EQ(out_.str(),
              "type: Local\nNativePopupCount: 0\nDN: \nUR: \nAUR: \n"
              "[error] No document element found (at byte 0)\n"
              "[error] ]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]\n"
              "[error] Ads Not Initialized\n");
    EXPECT_NE(err_.str().find("wrong pass phrase"), std::string::npos) << err_.str();
    EXPECT_EQ(err_.str().find(phrase), std::string::npos) << "the phrase was printed";
}

TEST_F(AdconfigCheck, TheTypeMustBeOneOfTheThreeAndOnlyForCheck) {
    const std::string file = document(local);
    // In order: a value in the wrong case, the option given twice, the option without a value, and
    // the option with decrypt. Each is a usage error with exit code 2 and leaves out_ empty.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", "--type", "local", file},
          {"check", "--type", "Local", "--type", "Global", file},
          {"check", file, "--type"},
          {"decrypt", "--type", "Local", file}}) {
        EXPECT_EQ(run(args), 2) << args[1];
        EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find("usage: adconfig"), std::string::npos);
    }
}

}  // namespace
