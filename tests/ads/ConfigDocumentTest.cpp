// Reading configuration documents: what QuillonAds keeps from them, on the
// phone and desktop paths, and how failures leave the earlier state.
#include <gtest/gtest.h>

#include "support/LineMatchers.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AdServer.h"
#include "ads/AGameUtils.h"
#include "ads/AdIDs.h"
#include "ads/QuillonAds.h"
#include "ads/Quillonlocal.h"
#include "ads/StringCipher.h"
#include "platform/core/Log.h"
#include "platform/files/Platform.h"
#include "platform/files/Settings.h"
#include "platform/net/Reachability.h"

namespace {

using ArvestaAdSdk::AdIDs;
using ArvestaAdSdk::QuillonAds;
using ArvestaAdSdk::XML;
using Strings = std::vector<std::string>;

// Must stand above the constants a, b and c: they call icon() while statics are being initialized,
// which happens in order of definition within one source file.
const std::string icons = "https://ads.example.com/icons/";
std::string icon(const std::string& id) {
    return icons + id + ".png";
}

// Begins with a space so that it can be appended directly after "<IDs" or after another attribute.
const std::string addresses =
    R"( DN="Example Games" UR="https://ads.example.com/g.xml" AUR="https://ads.example.com/a.xml")";
constexpr const char* installedGame = "com.example.installed";

using testsupport::containsInOrder;

// Keeps error entries only, from the most recent startCapture on. A test that wants just the lines
// of its second half restarts the capture in between.
Strings errorLines() {
    Strings out;
    for (const engine::LogEntry& e : engine::Log::captured())
        if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
}

// Calls the static entry points of QuillonAds directly, with no scene or server, so each test sets
// the document step and the counter itself.
class ConfigDocument : public testing::Test {
  protected:
    void SetUp() override {
        // The reset has to come before the "old-" values are planted, or it would wipe them.
        adstest::resetAdState();
        // Exactly one id counts as installed, so a case needs no real packages to show a game
        // being left out of arlist.
        engine::Platform::setPackageQuery(
            [](const std::string& id) { return id == installedGame; });
        // What earlier documents left: a failing extraction must keep what it did not reach.
        QuillonAds::UR = "old-ur";
        QuillonAds::AUR = "old-aur";
        AGameUtils::MORE_APPS_DN = "old-dn";
        QuillonAds::arlist = {"old-icon"};
        engine::Log::setStderr(false);
        // Started last, so that nothing logged while preparing ends up in the lines a test
        // compares.
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Log::setStderr(true);
        adstest::resetAdState();
    }

    // Reads XML as the local document is read; true when the extraction succeeded.
    static bool read(const std::string& xml, XML type) {
        // The type has to be set first, because it decides how the IDs element is treated: which
        // banner is logged, whether the addresses are stored and which type follows.
        Quillonlocal::xmltype = type;
        try {
            // Extraction reports failure by throwing, and whatever it stored before that point
            // stays. The cases compare this partial state as well as the result.
            QuillonAds::temp_parsingxml(xml);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

// The cases use designated initializers, which must follow the order of declaration, so moving a
// field here means reordering the cases. The defaults describe a local phone document that is read
// successfully but changes none of the addresses.
struct DocumentCase {
    const char* name;
    XML type = XML::Local;
    bool phone = true;
    std::string xml;
    // False when the extraction throws. A document that does not parse also ends this way here,
    // because the reset state holds no earlier document to fall back on.
    bool extracted = true;
    // A missing NativePopupCount gives 0, and spaces around the number are accepted, so " 1 "
    // reads as 1. The values "three", "-1" and "2000000000" make the extraction fail with the
    // count still at 0 and arlist untouched.
    int count = 0;
    // Cleared once the count has been accepted, so "old-icon" survives just in cases that fail
    // earlier or run on the desktop. With a missing UR the list is already empty when the failure
    // comes.
    Strings arlist = {};       // phone: promoted games not installed
    // A missing or rejected package leaves an empty string, so later entries keep their positions:
    // count 3 with Package1 and Package3 gives {a, "", c}.
    Strings arrpackages = {};  // entry i - 1 for "Package" + i
    // Afterwards; what an earlier document left is "old-...".
    std::string DN = "old-dn", UR = "old-ur", AUR = "old-aur";
    // A local document that is read moves the type to AGlobal, hence the default. One that holds
    // two IDs elements therefore has its second read as an account entry, which replaces the
    // packages but not the addresses.
    XML typeAfter = XML::AGlobal;
    Strings errors = {};    // error lines that appear, in this order
    // Used to show that a step was not reached, such as the type change after a failed extraction.
    Strings absent = {};    // error lines that must not appear
    // An account document completes its step when the counter is at 2, as after a successful
    // download. With 0 it is read all the same, but the type stays AGlobal.
    int counterBefore = 0;  // isadIDS_loadcounter when the document is read
    // Takes its default from counterBefore and so must be declared after it. The account case that
    // moves on to Global starts at 2 and sets this to 0 explicitly.
    int counterAfter = counterBefore;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DocumentCase. Failure messages then show the case name instead of raw bytes.
void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the shared fixture in a separate class, so the plain TEST_F tests can use
// ConfigDocument without one.
class DocumentCases : public ConfigDocument, public testing::WithParamInterface<DocumentCase> {};

TEST_P(DocumentCases, ReadsWhatTheDocumentSays) {
    const DocumentCase& c = GetParam();
    // Platform and counter are set here, after SetUp has reset the shared state, and before the
    // read that depends on them.
    engine::Platform::setKind(c.phone ? engine::PlatformKind::Phone
                                      : engine::PlatformKind::Desktop);
    QuillonAds::isadIDS_loadcounter = c.counterBefore;

    EXPECT_EQ(read(c.xml, c.type), c.extracted);

    EXPECT_EQ(AdIDs::NativePopupCount, c.count);
    EXPECT_EQ(QuillonAds::arlist, c.arlist);
    EXPECT_EQ(QuillonAds::arrpackages, c.arrpackages);
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, c.DN);
    EXPECT_EQ(QuillonAds::UR, c.UR);
    EXPECT_EQ(QuillonAds::AUR, c.AUR);
    EXPECT_EQ(Quillonlocal::xmltype, c.typeAfter);
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, c.counterAfter);
    const Strings errors = errorLines();
    // Lines not listed may stand in between, so a case names just those that matter to it.
    EXPECT_TRUE(containsInOrder(errors, c.errors));
    for (const std::string& line : c.absent)
        EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 0) << line;
}

const std::string localBanner =
    "]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]";
const std::string accountBanner =
    "]]]]]]]]]]]]]]]]]]]]]]]]]   AACCOOUUNNTT ]]]]]]]]]]]]]]]]]]]]]]]]]]";
const std::string globalBanner =
    "]]]]]]]]]]]]]]]]]]]]]]]]]]GGGLLLOOOBBBAAALLLL]]]]]]]]]]]]]]]]]]]]]]]]]]";
const std::string typeChanged = "XML Type Changed Local to AGlobal";
// These repeat the attribute values inside addresses and have to be changed together with them.
const std::string dn = "Example Games", ur = "https://ads.example.com/g.xml",
                  aur = "https://ads.example.com/a.xml";

const std::string a = icon("com.example.a"), b = icon("com.example.b"), c = icon("com.example.c");

// clang-format off
INSTANTIATE_TEST_SUITE_P(QuillonAds, DocumentCases, testing::Values(
    DocumentCase{.name = "WithoutCountNothingIsPromoted",
        .xml = "<r><IDs" + addresses + " Package1=\"" + a + "\"/></r>",
        .DN = dn, .UR = ur, .AUR = aur,
        .errors = {localBanner, typeChanged}, .absent = {"getstringname     " + a}},
    DocumentCase{.name = "AMissingPackageIsSkipped",
        .xml = "<r><IDs NativePopupCount=\"3\" Package1=\"" + a + "\" Package3=\"" + c + "\"" + addresses + "/></r>",
        .count = 3, .arlist = {a, c}, .arrpackages = {a, "", c}, .DN = dn, .UR = ur, .AUR = aur,
        .errors = {localBanner, "getstringname     " + a, "getstringname     " + c, typeChanged}},
    DocumentCase{.name = "AnInstalledGameIsNotPromoted",
        .xml = "<r><IDs NativePopupCount=\"2\" Package1=\"" + a + "\" Package2=\"" + icon(installedGame) + "\"" + addresses + "/></r>",
        .count = 2, .arlist = {a}, .arrpackages = {a, icon(installedGame)}, .DN = dn, .UR = ur, .AUR = aur,
        .errors = {localBanner, typeChanged}},
    DocumentCase{.name = "TheSecondIDsOfALocalDocumentIsReadAsAccount",
        .xml = "<r><IDs NativePopupCount=\"1\" Package1=\"" + a + "\"" + addresses + "/>"
               "<IDs NativePopupCount=\"1\" Package1=\"" + b + "\" DN=\"Second\" UR=\"u2\" AUR=\"a2\"/></r>",
        .count = 1, .arlist = {b}, .arrpackages = {b}, .DN = dn, .UR = ur, .AUR = aur,
        .errors = {localBanner, typeChanged}, .absent = {"Acount type complete"}},
    DocumentCase{.name = "ANonNumericCountFailsTheExtraction",
        .xml = "<r><IDs NativePopupCount=\"three\"" + addresses + "/></r>",
        .extracted = false, .arlist = {"old-icon"}, .typeAfter = XML::Local,
        .errors = {localBanner}, .absent = {typeChanged}},
    DocumentCase{.name = "ANegativeCountFailsTheExtraction",
        .xml = "<r><IDs NativePopupCount=\"-1\"" + addresses + "/></r>",
        .extracted = false, .arlist = {"old-icon"}, .typeAfter = XML::Local, .errors = {localBanner}},
    DocumentCase{.name = "AHugeCountFailsInsteadOfExhaustingMemory",
        .xml = "<r><IDs NativePopupCount=\"2000000000\"" + addresses + "/></r>",
        .extracted = false, .arlist = {"old-icon"}, .typeAfter = XML::Local, .errors = {localBanner}},
    DocumentCase{.name = "AMissingURFailsAfterDNWasStored",
        .xml = R"(<r><IDs NativePopupCount=" 1 " DN="New" AUR="a"/></r>)",
        .extracted = false, .count = 1, .arrpackages = {""}, .DN = "New", .typeAfter = XML::Local,
        .errors = {localBanner}, .absent = {typeChanged}},
    DocumentCase{.name = "AnAccountDocumentNeedsNoAddressesAndSwitchesToGlobal", .type = XML::AGlobal,
        .xml = "<r><IDs NativePopupCount=\"1\" Package1=\"" + a + "\"/></r>",
        .count = 1, .arlist = {a}, .arrpackages = {a}, .typeAfter = XML::Global,
        .errors = {accountBanner, "Acount type complete"}, .counterBefore = 2, .counterAfter = 0},
    DocumentCase{.name = "AnAccountDocumentWithoutADownloadStaysAccount", .type = XML::AGlobal,
        .xml = "<r><IDs/></r>",
        .errors = {accountBanner}, .absent = {"Acount type complete"}},
    DocumentCase{.name = "AGlobalDocumentReplacesTheAddresses", .type = XML::Global,
        .xml = "<Anything><IDs" + addresses + "/></Anything>",
        .DN = dn, .UR = ur, .AUR = aur, .typeAfter = XML::Global,
        .errors = {globalBanner, "Globalxml type complete"}},
    DocumentCase{.name = "TheDesktopFillsOnlyTheArray", .phone = false,
        .xml = "<r><IDs NativePopupCount=\"2\" Package1=\"" + a + "\" Package2=\"" + icon(installedGame) + "\"" + addresses + "/></r>",
        .count = 2, .arlist = {"old-icon"}, .arrpackages = {a, icon(installedGame)}, .DN = dn, .UR = ur, .AUR = aur,
        .errors = {localBanner, "Else Android AdIcon", typeChanged}, .absent = {"getstringname     " + a}},
    DocumentCase{.name = "PackageIdsOfTheWrongFormAreSkipped",
        .xml = "<r><IDs NativePopupCount=\"6\" Package1=\"" + icon("com.example.ok") +
               "\" Package2=\"" + icon("..%2F..%2Fprefs") + "\" Package3=\"" + icons + ".png\" Package4=\"" +
               icon("com.example.game-2") + "\" Package5=\"" + icons + "noextension\" Package6=\"" +
               icon("com." + std::string(197, 'a')) + "\"" + addresses + "/></r>",
        .count = 6, .arlist = {icon("com.example.ok")}, .arrpackages = {icon("com.example.ok"), "", "", "", "", ""},
        .DN = dn, .UR = ur, .AUR = aur,
        .errors = {"Promoted game skipped: \"..%2F..%2Fprefs\" in \"" + icon("..%2F..%2Fprefs") + "\" is not a valid package id",
                   "Promoted game skipped: \"\" in \"" + icons + ".png\" is not a valid package id",
                   "Promoted game skipped: \"com.example.game-2\" in \"" + icon("com.example.game-2") + "\" is not a valid package id",
                   "getstringname     " + icons + "noextension",
                   "Promoted game skipped: \"com." + std::string(197, 'a') + "\" in \"" +
                       icon("com." + std::string(197, 'a')) + "\" is not a valid package id",
                   typeChanged}},
    DocumentCase{.name = "NamesAreCaseSensitiveAndOnlyDirectChildrenCount",
        .xml = "<r><ids NativePopupCount=\"1\"/><Group><IDs NativePopupCount=\"1\"/></Group>"
               "<IDs nativepopupcount=\"1\" package1=\"" + a + "\"" + addresses + "/></r>",
        .DN = dn, .UR = ur, .AUR = aur, .errors = {localBanner, typeChanged}},
    DocumentCase{.name = "TextThatIsNotXmlFailsWithTheParserMessage",
        .xml = "not a document",
        .extracted = false, .arlist = {"old-icon"}, .typeAfter = XML::Local,
        .errors = {"No document element found (at byte 14)", localBanner}},
    DocumentCase{.name = "TwoRootElementsAreNotADocument",
        .xml = "<a><IDs" + addresses + "/></a><b/>",
        .extracted = false, .arlist = {"old-icon"}, .typeAfter = XML::Local,
        .errors = {"More than one root element", localBanner}}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ConfigDocument, ADocumentThatFailsToParseIsReadAsThePreviousOne) {
    ASSERT_TRUE(read("<r><IDs" + addresses + "/></r>", XML::Local));
    // Altered by hand, so that finding the original value again below proves that an extraction
    // ran a second time.
    AGameUtils::MORE_APPS_DN = "changed since";
    engine::Log::startCapture();

    // The text breaks off inside a tag. The parser error is logged, the document parsed before
    // stays in place, and the extraction runs on that one, which is why the read still succeeds.
    EXPECT_TRUE(read("<r><IDs", XML::Local));

    EXPECT_EQ(AGameUtils::MORE_APPS_DN, dn);
    EXPECT_TRUE(containsInOrder(
        errorLines(), {"Error parsing start element tag (at byte 6)", localBanner, typeChanged}));
}

TEST_F(ConfigDocument, ADownloadedDocumentIsAcceptedOncePerStep) {
    // The counter is 0 after the reset, so the account document does not move the type on to
    // Global. That keeps the step open for the second call.
    Quillonlocal::xmltype = XML::AGlobal;
    const std::string first = "<r><IDs NativePopupCount=\"1\"/></r>";
    QuillonAds::setDataObj(first);
    EXPECT_EQ(QuillonAds::dataObj, first);
    EXPECT_EQ(AdIDs::NativePopupCount, 1);

    // Still the account step: a second document is refused.
    QuillonAds::setDataObj("<r><IDs NativePopupCount=\"2\"/></r>");
    // The refused document changes neither the stored text nor the count, so the first one wins
    // within a step.
    EXPECT_EQ(QuillonAds::dataObj, first);
    EXPECT_EQ(AdIDs::NativePopupCount, 1);
    EXPECT_TRUE(containsInOrder(
        errorLines(),
        {"Setting Data for Parsing.", "isadIDS_loadcounter  0", accountBanner,
         "Successfully Read::::", "Setting Data for Parsing.", "Data Already Set..:"}));

    // The global step takes its own document.
    Quillonlocal::xmltype = XML::Global;
    // Accepted although dataObj already holds the account text, since acceptance is tracked per
    // step. The addresses are included because the global step stores them.
    QuillonAds::setDataObj("<r><IDs NativePopupCount=\"2\"" + addresses + "/></r>");
    EXPECT_EQ(AdIDs::NativePopupCount, 2);
}

TEST_F(ConfigDocument, ADownloadIsDecryptedWithTheBuildPassPhraseAndCounted) {
    engine::Settings::shared().set(AGameUtils::cipherPasswordKey, "Pq0Ir7Ot0Gy4Tb1I");
    Quillonlocal::xmltype = XML::AGlobal;

    // Runs the whole path for a finished download: decrypt with the phrase from the settings,
    // count it, then pass the text to setDataObj, where it is parsed.
    QuillonAds::init(
        StringCipher::Encrypt("<r><IDs NativePopupCount=\"4\"/></r>", "Pq0Ir7Ot0Gy4Tb1I"));

    EXPECT_EQ(AdIDs::NativePopupCount, 4);
    // The account document moved on to the global step, which clears the counter.
    EXPECT_EQ(Quillonlocal::xmltype, XML::Global);
    // The counter goes from 0 to 2 on success and is at 2 while the document is read, as the log
    // lines below show, before the step change clears it.
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 0);
    EXPECT_TRUE(containsInOrder(errorLines(), {"isadIDS_loadcounter  2", "Acount type complete",
                                               "Successfully Read::::", "0"}));

    // An empty optional stands for a download that brought nothing. It adds 1 rather than 2, so
    // the counter goes from 0 to 1 and that value is the last line logged.
    QuillonAds::init(std::nullopt);
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(errorLines().back(), "1");
}

TEST_F(ConfigDocument, WithoutNetworkAtSetConfigEverythingLaterIsIgnored) {
    // Has to precede setConfig, which looks at the network and sets HaltEverything when there is
    // none.
    engine::Reachability::setMode(engine::ReachabilityMode::Off);
    QuillonAds::setConfig(false, "com.example.busline", "Busline", "1", nullptr, 1);
    EXPECT_TRUE(QuillonAds::HaltEverything);
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 1);
    // Drops what setConfig logged, so that the final check for an empty log covers the two calls
    // below alone.
    engine::Log::startCapture();

    Quillonlocal::xmltype = XML::Global;
    QuillonAds::init(StringCipher::Encrypt("<r><IDs" + addresses + "/></r>", "any pass phrase"));
    QuillonAds::setDataObj("<r><IDs" + addresses + "/></r>");

    // Still the 1 that setConfig left: a download that was processed would have raised it, whether
    // it succeeded or failed.
    EXPECT_EQ(QuillonAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(QuillonAds::UR, "old-ur");
    EXPECT_TRUE(engine::Log::captured().empty());
}

// An address with no slash, or with no extension in its last segment, gives no id at all. One
// whose last segment is just ".png" gives an empty id, which is a different result and is turned
// down later by isValidPackageId. A query such as "?v=2" is cut off first.
TEST(QuillonAdsNames, PackageIdsComeFromTheLastSegmentOfTheIconAddress) {
    struct Case {
        std::string address;
        std::optional<std::string> id;
    };
    for (const Case& c : std::vector<Case>{
             {"https://ads.example.com/icons/com.example.game.png", "com.example.game"},
             {"https://ads.example.com/icons/com.example.game.png?v=2", "com.example.game"},
             {"https://ads.example.com/icons/game", std::nullopt},
             {"com.example.game.png", std::nullopt},
             {"https://ads/icons", std::nullopt},
             {"https://ads.example.com/icons/.png", ""},
         })
        EXPECT_EQ(QuillonAds::packageIdOf(c.address), c.id) << c.address;
}

TEST(QuillonAdsNames, OnlyApplicationIdsAreValidPackageIds) {
    // 4 + 196 = 200 characters, the greatest length accepted. One more "a" makes 201 and appears
    // among the rejected ids below.
    const std::string longest = "com." + std::string(196, 'a');
    // One segment is enough, upper case is allowed, and digits and underscores may follow the
    // first letter of a segment.
    for (const std::string& id : {std::string("com.example.game"), std::string("a"),
                                  std::string("Com.Example_2.x9"), longest})
        EXPECT_TRUE(AGameUtils::isValidPackageId(id)) << id;
    // Covers empty segments, segments that start with a digit or an underscore, characters outside
    // the allowed set, a letter beyond ASCII, and the id that is one character too long.
    for (const std::string& id :
         {std::string(""), std::string("."), std::string("com."), std::string(".com"),
          std::string("com..game"), std::string("1com.game"), std::string("com.9game"),
          std::string("_com.game"), std::string("com.game-2"), std::string("com/game"),
          std::string(".."), std::string("com.ga me"), std::string("com.gäme"), longest + "a"})
        EXPECT_FALSE(AGameUtils::isValidPackageId(id)) << id.size();
}

TEST(QuillonAdsNames, ARandomPromotedEntryIsOneOfTheArray) {
    adstest::resetAdState();
    // With an empty array the result is an empty string, so a caller must be ready for no address.
    EXPECT_EQ(QuillonAds::getaddsurlpackage(), "");
    QuillonAds::arrpackages = {"a", "b", "c"};
    std::set<std::string> seen;
    // The draw is random, so the test repeats it. With even odds the chance that one given entry
    // never comes up is (2/3)^200, about 10^-35.
    for (int i = 0; i < 200; ++i) seen.insert(QuillonAds::getaddsurlpackage());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    // This test has no fixture to clean up after it, so it empties the shared array itself for
    // those that follow.
    adstest::resetAdState();
}

}  // namespace
