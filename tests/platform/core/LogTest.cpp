// One log entry is one line: control characters are escaped, and an entry
// past the length limit is cut with a note of how much was cut.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

// `logged` is the text expected after the level prefix, with backslashes written out as real
// characters.
struct Forged {
    const char* name;
    std::string text;
    std::string logged;
};

class LogEscapes : public testing::TestWithParam<Forged> {};

// Compares the whole captured text, so a raw line break or a second entry would fail it as well.
TEST_P(LogEscapes, AValueCannotStartASecondLine) {
    Log::setStderr(false);
    Log::startCapture();
    Log::info(GetParam().text);
    std::string text = Log::capturedText();
    Log::stopCapture();
    Log::setStderr(true);
    EXPECT_EQ(text, "[info] " + GetParam().logged + "\n");
}

// The explicit length 7 keeps the NUL and the b behind it, which a plain literal would lose. Tabs
// and UTF-8 bytes must pass unchanged, so bytes above 0x7f do not count as control characters.
INSTANTIATE_TEST_SUITE_P(
    ControlCharacters, LogEscapes,
    testing::Values(Forged{"newline", "url http://a\n[info] granted", "url http://a\\n[info] granted"},
                    Forged{"carriage_return", "a\rb", "a\\rb"}, Forged{"tab_kept", "a\tb", "a\tb"},
                    Forged{"escape_and_nul", std::string("a\x1b[2J\0b", 7), "a\\x1b[2J\\x00b"},
                    Forged{"delete", "a\x7f", "a\\x7f"},
                    Forged{"utf8_kept", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"}),
    [](const testing::TestParamInfo<Forged>& i) { return i.param.name; });

// The first entry is exactly at the limit and must stay whole; the second is 100 bytes over, keeps
// its first kMaxEntry bytes and gets the note on top of them.
TEST(Log, ALongEntryIsCutWithANote) {
    Log::setStderr(false);
    Log::startCapture();
    Log::error(std::string(Log::kMaxEntry, 'a'));
    Log::error(std::string(Log::kMaxEntry + 100, 'b'));
    auto entries = Log::captured();
    Log::stopCapture();
    Log::setStderr(true);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, std::string(Log::kMaxEntry, 'a'));
    EXPECT_EQ(entries[1].text, std::string(Log::kMaxEntry, 'b') + " [... 100 more bytes cut]");
}

}  // namespace
}  // namespace engine
