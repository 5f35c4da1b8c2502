// Opening addresses: only http, https and market links, market links mapped
// to their Google Play pages, and the address handed to xdg-open as its one
// argument without a shell (checked with a stand-in xdg-open on PATH).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"
#include "support/TestPaths.h"

using engine::UrlOpener;

namespace {

// Captures the log and the argument vectors the opener would start.
class UrlOpenerTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine::Log::startCapture();
        UrlOpener::setLaunching(true);
        UrlOpener::setSpawn([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return spawnWorks;
        });
    }
    void TearDown() override {
        UrlOpener::setSpawn({});
        engine::Log::stopCapture();
        engine::Log::setStderr(true);
    }
    // Keeps error lines only, so lines of other levels, such as the headless notice, do not upset
    // the counts.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : engine::Log::captured())
            if (e.level == engine::LogLevel::Error) out.push_back(e.text);
        return out;
    }
    // One entry per start, each a whole argument vector with the program name first.
    std::vector<std::vector<std::string>> started;
    bool spawnWorks = true;
};

struct Refused {
    const char* name;
    const char* url;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UrlOpenerRefuses : public UrlOpenerTest, public testing::WithParamInterface<Refused> {};

TEST_P(UrlOpenerRefuses, OtherSchemesWithAnErrorLine) {
    EXPECT_FALSE(UrlOpener::open(GetParam().url));
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(errors().size(), 1u);
    // The log escapes a newline, so the refused address stays on its one line.
    std::string shown = GetParam().url;
    // The replacement is a backslash and the letter n, with no newline in it, so each pass removes
    // one newline and the loop ends.
    for (size_t at; (at = shown.find('\n')) != std::string::npos;) shown.replace(at, 1, "\\n");
    EXPECT_EQ(errors()[0], "URL not opened: \"" + shown + "\" is not an http, https or market link");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOpenerRefuses,
    testing::Values(Refused{"File", "file:///etc/passwd"}, Refused{"Ftp", "ftp://example.com/x"},
                    Refused{"Javascript", "javascript:alert(1)"},
                    Refused{"Mailto", "mailto:someone@example.com"},
                    Refused{"NoScheme", "www.example.com"},
                    Refused{"LooksLikeHttp", "httpx://example.com"},
                    Refused{"OptionForTheOpener", "--help"}, Refused{"Empty", ""},
                    Refused{"NothingAfterTheScheme", "https://"},
                    Refused{"NewlineInside", "https://example.com/\nfile:///etc/passwd"},
                    Refused{"UnknownMarketPage", "market://launch?id=com.example"},
                    Refused{"MarketWithoutQuery", "market://details"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Mapped {
    const char* name;
    const char* url;
    const char* address;  // what the browser gets
};

void PrintTo(const Mapped& m, std::ostream* os) {
    *os << m.name;
}

class UrlOpenerOpens : public UrlOpenerTest, public testing::WithParamInterface<Mapped> {};

TEST_P(UrlOpenerOpens, TheAddressAsTheOpenersOnlyArgument) {
    EXPECT_TRUE(UrlOpener::open(GetParam().url));
    ASSERT_EQ(started.size(), 1u);
    // Comparing the whole vector proves there are exactly two elements, so an address with spaces
    // was not split.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", GetParam().address}));
    EXPECT_TRUE(errors().empty());
}

// Web addresses pass through unchanged, even with spaces and an upper-case scheme. Market links
// are rewritten: details and dev go below store/apps, search goes directly below store, and a
// space in the query becomes %20.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOpenerOpens,
    testing::Values(Mapped{"Https", "https://example.com/privacy", "https://example.com/privacy"},
                    Mapped{"HttpUpperCaseScheme", "HTTP://example.com", "HTTP://example.com"},
                    Mapped{"ShellCharactersStayInTheOneArgument",
                           "https://x.example/?a=1;rm -rf ~&b=`id`$(id)",
                           "https://x.example/?a=1;rm -rf ~&b=`id`$(id)"},
                    Mapped{"MarketDetails", "market://details?id=com.example.busline",
                           "https://play.google.com/store/apps/details?id=com.example.busline"},
                    Mapped{"MarketPublisherSearch", "market://search?q=pub:Some Games",
                           "https://play.google.com/store/search?q=pub:Some%20Games"},
                    Mapped{"MarketDeveloper", "market://dev?id=123456",
                           "https://play.google.com/store/apps/dev?id=123456"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UrlOpenerTest, AnOpenerThatCannotStartIsAnErrorAndHeadlessStartsNothing) {
    spawnWorks = false;
    EXPECT_FALSE(UrlOpener::open("https://example.com"));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "URL not opened: xdg-open could not start for https://example.com");

    UrlOpener::setLaunching(false);
    started.clear();
    // Headless counts as success, and the market link is still mapped first, as the logged address
    // shows.
    EXPECT_TRUE(UrlOpener::open("market://details?id=a.b"));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(engine::Log::captured().back().text,
              "headless: not opening https://play.google.com/store/apps/details?id=a.b");
    EXPECT_FALSE(UrlOpener::open("file:///x")) << "still checked";
}

TEST(UrlOpenerSpawn, StartsTheProgramOnPathWithoutAShell) {
    // A stand-in xdg-open that writes each argument it got on a line of its own.
    testsupport::TempDir dir;
    std::filesystem::path record = dir.path / "args.txt";
    std::filesystem::path fake = dir.path / "xdg-open";
    // The quoted "$@" keeps each argument whole. Had the address been split at its space, the
    // first recorded line would end after "q=a" and differ from the url.
    std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                        << record.string() << "'; done\n";
    // Without the execute permission the script could not be started.
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = oldPath ? oldPath : "";
    // The temporary folder comes first, so its xdg-open is found before an installed one.
    setenv("PATH", (dir.path.string() + ":" + saved).c_str(), 1);
    std::string url =
        "https://x.example/?q=a b;touch " + (dir.path / "pwned").string() + "&r=$(id)";
    bool started = UrlOpener::spawnProcess({UrlOpener::opener, url});
    // Restored before the assertion, since a failing ASSERT_TRUE leaves the test at once and later
    // tests would inherit the changed PATH.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);
    std::string got;
    // The child runs on its own, so its file is polled every 10 ms for about 2 seconds at most.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, got);
    }
    EXPECT_EQ(got, url);
    // A shell would have ended the command at the semicolon and run the touch, leaving this file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "pwned"));
    EXPECT_FALSE(UrlOpener::spawnProcess({"busline-no-such-program"}));
}

}  // namespace
