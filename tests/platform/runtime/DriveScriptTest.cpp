// Parsing drive scripts: what each command line becomes, and the malformed
// lines that stop a script before it runs, with their line numbers.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/runtime/DriveScript.h"

namespace {

using engine::DriveCommand;
using engine::DriveCommandKind;
using engine::DriveComparison;
using engine::DriveScript;
using engine::DriveScriptError;
using engine::PrefKind;

// A test name made of a line's letters and digits, and its index for uniqueness.
std::string nameOf(const std::string& line, size_t index) {
    // Google Test takes only letters, digits and underscores in a parameter's name, so spaces,
    // slashes and quotes are dropped: "frames 120" at index 2 becomes frames120_2.
    std::string out;
    // The cast matters because isalnum is undefined for a negative char.
    for (char c : line)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out + "_" + std::to_string(index);
}

// Parses a script of one line and returns its command. A parse error, or any count but one, is
// recorded as a test failure and the caller still gets a command, a default one if there is none,
// so its own checks run on and may add failures to the first.
DriveCommand parseOne(const std::string& line) {
    auto parsed = DriveScript::parse(line);
    if (auto* e = std::get_if<DriveScriptError>(&parsed)) {
        // ADD_FAILURE and EXPECT do not return, which is needed here: the ASSERT macros only work
        // in functions returning void.
        ADD_FAILURE() << line << ": " << e->message;
        return {};
    }
    const auto& commands = std::get<DriveScript>(parsed).commands();
    EXPECT_EQ(commands.size(), 1u) << line;
    // The command is copied out, since the parsed script ends with this function. The empty check
    // keeps front() off an empty list after the count check has failed.
    return commands.empty() ? DriveCommand{} : commands.front();
}

struct GoodLine {
    std::string line;
    DriveCommandKind kind;
    // The fields that matter for this command, written out as "field=value" words.
    std::string fields;
};

// Writes the set fields in one fixed order, which the expected strings must follow: autopilot with
// a file gives "text=win 1.txt frames=90", text first, though the line has the number first. A
// field filled by mistake shows up as an extra word and fails the comparison.
std::string describe(const DriveCommand& c) {
    std::string out;
    auto add = [&](const char* name, const std::string& v) {
        // Empty values leave no word, so an expected text of "" looks the same as no text at all.
        // The space goes before each word except the first.
        if (!v.empty()) out += std::string(out.empty() ? "" : " ") + name + "=" + v;
    };
    add("path", c.path);
    add("name", c.name);
    add("key", c.key);
    add("text", c.text);
    add("component", c.component);
    add("operation", c.operation);
    // The argument is read only when it is set, as a call may come without one.
    if (c.argument) add("arg", *c.argument);
    // Zeros are left out, so "frames 0" describes as an empty string, the same as a frames field
    // that was never filled.
    if (c.frames) add("frames", std::to_string(c.frames));
    // std::to_string prints six decimals for a floating-point value, which is why 2.5 is expected
    // as "2.500000".
    if (c.seconds) add("seconds", std::to_string(c.seconds));
    if (c.number) add("number", std::to_string(c.number));
    return out;
}

// Google Test finds this by the argument's namespace, so it has to stay beside GoodLine. Failures
// then show the script line instead of the struct's bytes.
void PrintTo(const GoodLine& g, std::ostream* os) {
    *os << g.line;
}

class DriveScriptGoodLine : public testing::TestWithParam<GoodLine> {};

// The kind is compared apart from the fields because different commands can describe alike:
// "frames 0" and "expect timescale 0" both give an empty string.
TEST_P(DriveScriptGoodLine, BecomesItsCommand) {
    const GoodLine& g = GetParam();
    DriveCommand c = parseOne(g.line);
    EXPECT_EQ(c.kind, g.kind) << g.line;
    EXPECT_EQ(describe(c), g.fields) << g.line;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DriveScriptGoodLine,
    testing::Values(
        GoodLine{"scene MYgameplay", DriveCommandKind::Scene, "name=MYgameplay"},
        GoodLine{"frames 0", DriveCommandKind::Frames, ""},
        GoodLine{"frames 120", DriveCommandKind::Frames, "frames=120"},
        GoodLine{"wait 2.5", DriveCommandKind::Wait, "seconds=2.500000"},
        GoodLine{"click /Canvas/Play", DriveCommandKind::Click, "path=/Canvas/Play"},
        GoodLine{"press \"/Canvas/Gas Pedal\"", DriveCommandKind::Press, "path=/Canvas/Gas Pedal"},
        GoodLine{"release /Canvas/Gas", DriveCommandKind::Release, "path=/Canvas/Gas"},
        GoodLine{"key Return", DriveCommandKind::Key, "name=Return"},
        GoodLine{"hold left 0.5", DriveCommandKind::Hold, "name=left seconds=0.500000"},
        GoodLine{"keydown N", DriveCommandKind::KeyDown, "name=N"},
        GoodLine{"keyup Up", DriveCommandKind::KeyUp, "name=Up"},
        GoodLine{"call /Level GameplayScript PauseButtonClicked", DriveCommandKind::Call,
                 "path=/Level component=GameplayScript operation=PauseButtonClicked"},
        GoodLine{"call /Level GameplayScript Say \"two words\"", DriveCommandKind::Call,
                 "path=/Level component=GameplayScript operation=Say arg=two words"},
        GoodLine{"expect scene MainMenu", DriveCommandKind::ExpectScene, "name=MainMenu"},
        GoodLine{"expect text /Canvas/Time \"01:00\"", DriveCommandKind::ExpectText,
                 "path=/Canvas/Time text=01:00"},
        GoodLine{"expect text /Canvas/Time \"a \\\"b\\\"\\n\\\\\"", DriveCommandKind::ExpectText,
                 "path=/Canvas/Time text=a \"b\"\n\\"},
        GoodLine{"expect text /Canvas/Time \"\"", DriveCommandKind::ExpectText,
                 "path=/Canvas/Time"},
        GoodLine{"expect log \"loading done\"", DriveCommandKind::ExpectLog, "text=loading done"},
        GoodLine{"expect timescale 0", DriveCommandKind::ExpectTimeScale, ""},
        GoodLine{"autopilot 120", DriveCommandKind::Autopilot, "frames=120"},
        GoodLine{"autopilot 90 --record \"win 1.txt\"", DriveCommandKind::Autopilot, "text=win 1.txt frames=90"},
        GoodLine{"  expect   timescale\t1.5  ", DriveCommandKind::ExpectTimeScale,
                 "number=1.500000"}),
    [](const testing::TestParamInfo<GoodLine>& i) { return nameOf(i.param.line, i.index); });

// Covers the fields that describe() leaves out: preference kind and value, comparison, and the two
// flags. std::get throws when the value holds another type, so reading it also checks the type
// that was stored.
TEST(DriveScript, ReadsValuesByTheirKindAndComparisons) {
    DriveCommand set = parseOne("set float Volume 0.25");
    EXPECT_EQ(set.kind, DriveCommandKind::Set);
    EXPECT_EQ(set.prefKind, PrefKind::Float);
    EXPECT_EQ(set.key, "Volume");
    // 0.25 has an exact binary form, so plain equality works here.
    EXPECT_EQ(std::get<float>(set.value), 0.25f);

    DriveCommand name = parseOne("set string Name \"Big Bus\"");
    EXPECT_EQ(std::get<std::string>(name.value), "Big Bus");

    // With no sign before the value the comparison is Equal. The next lines give a sign, and one
    // has a negative number after it, which must not be taken for part of the sign.
    DriveCommand plain = parseOne("expect pref int Coins 300");
    EXPECT_EQ(plain.comparison, DriveComparison::Equal);
    EXPECT_EQ(std::get<int>(plain.value), 300);
    EXPECT_EQ(parseOne("expect pref int Coins >= -5").comparison, DriveComparison::AtLeast);
    EXPECT_EQ(parseOne("expect pref float Best <= 1e3").comparison, DriveComparison::AtMost);
    // An empty quoted string is a value of its own, not a missing word.
    EXPECT_EQ(std::get<std::string>(parseOne("expect pref string Name = \"\"").value), "");

    // Each flag is tried both ways, so a parser that left it at its default would fail one of the
    // two.
    DriveCommand active = parseOne("expect active /Canvas/Pause false");
    EXPECT_FALSE(active.active);
    EXPECT_TRUE(parseOne("expect active /Canvas/Pause true").active);
    EXPECT_TRUE(parseOne("ad finish").finish);
    EXPECT_FALSE(parseOne("ad skip").finish);
}

TEST(DriveScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    auto parsed = DriveScript::parse(
        "# a script\n\n   \r\nframes 1\r\n  # indented comment\nclick \"/A #1\"\n");
    // The fatal checks here guard what follows: std::get would throw on an error, and the indexing
    // needs both commands.
    ASSERT_TRUE(std::holds_alternative<DriveScript>(parsed));
    const auto& commands = std::get<DriveScript>(parsed).commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].line, 6);
    // Inside quotes a # belongs to the word and starts no comment.
    EXPECT_EQ(commands[1].path, "/A #1");
    // A script without commands is valid, not an error.
    EXPECT_TRUE(std::get<DriveScript>(DriveScript::parse("")).commands().empty());
}

struct BadLine {
    std::string line;
    std::string message;  // a part of the error message
};

void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.line;
}

class DriveScriptBadLine : public testing::TestWithParam<BadLine> {};

// One bad line makes the whole parse return an error in place of the commands, although the lines
// around it are good.
TEST_P(DriveScriptBadLine, StopsTheScriptAtItsLine) {
    const BadLine& b = GetParam();
    // Two good lines and a comment before it: the error names the fourth line.
    auto parsed = DriveScript::parse("frames 1\n# note\nwait 1\n" + b.line + "\nframes 2\n");
    auto* error = std::get_if<DriveScriptError>(&parsed);
    // Fatal, because the next checks read through the pointer.
    ASSERT_NE(error, nullptr) << b.line;
    EXPECT_EQ(error->line, 4) << b.line;
    EXPECT_NE(error->message.find(b.message), std::string::npos)
        << b.line << " -> " << error->message;
}

// Only a part of each message is compared. Numbers are tried on both sides of their range:
// 2147483648 is one more than a 32-bit int holds, and 8e17 and 1e300 are finite but still too many
// seconds. The quote cases differ in place: never closed, text right after the closing quote, and
// a quote opening in the middle of a word.
INSTANTIATE_TEST_SUITE_P(
    Malformed, DriveScriptBadLine,
    testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""}, BadLine{"expect", "expect scene|active"},
        BadLine{"expect colour /A red", "unknown command \"expect colour\""},
        BadLine{"frames", "frames N"}, BadLine{"frames -1", "count from 0 to"},
        BadLine{"frames 2.5", "count from 0 to"}, BadLine{"frames 2147483648", "count from 0 to"}, BadLine{"frames 1 2", "frames N"},
        BadLine{"wait -0.1", "seconds"}, BadLine{"wait soon", "seconds"},
        BadLine{"wait inf", "seconds"}, BadLine{"wait 8e17", "seconds from 0 to"},
        BadLine{"wait 1e300", "seconds from 0 to"}, BadLine{"hold Up 1e300", "seconds from 0 to"}, BadLine{"set bool Sound 1", "int, float or string"},
        BadLine{"set int Coins 1.5", "\"1.5\" is not an int"},
        BadLine{"set int Coins", "set int|float|string KEY VALUE"},
        BadLine{"click Canvas/Play", "not an object path"},
        BadLine{"click /Canvas/", "not an object path"},
        BadLine{"press /Canvas//Gas", "not an object path"}, BadLine{"release", "release PATH"},
        BadLine{"key NoSuchKey", "not a key name"}, BadLine{"hold Up", "hold NAME SECONDS"},
        BadLine{"keydown", "keydown NAME"}, BadLine{"keyup Up 1", "keyup NAME"}, BadLine{"keydown NoSuchKey", "not a key name"},
        BadLine{"hold Up -1", "seconds"},
        BadLine{"call /Level GameplayScript", "call PATH COMPONENT OPERATION [ARG]"},
        BadLine{"call /Level A B 1 2", "call PATH COMPONENT OPERATION [ARG]"},
        BadLine{"ad watch", "ad finish|skip"}, BadLine{"expect active /A yes", "true|false"},
        BadLine{"expect text /A", "expect text PATH"},
        BadLine{"expect pref int Coins > 3", "not =, >= or <="},
        BadLine{"expect pref string Name >= a", "strings compare with = only"},
        BadLine{"expect pref float Best = fast", "is not a float"},
        BadLine{"expect log \"open", "does not close"},
        BadLine{"expect log \"a\"b", "runs into the next"},
        BadLine{"expect log a\"b\"", "quote inside a word"},
        BadLine{"expect log \"\\q\"", "unknown escape"},
        BadLine{"expect timescale x", "not a number"},
        BadLine{"autopilot", "autopilot SECONDS [--record FILE]"},
        BadLine{"autopilot 1.5", "whole number of seconds"}, BadLine{"autopilot -3", "whole number of seconds"},
        BadLine{"autopilot 60 --record", "autopilot SECONDS [--record FILE]"},
        BadLine{"autopilot 60 --save x", "autopilot SECONDS [--record FILE]"}),
    [](const testing::TestParamInfo<BadLine>& i) { return nameOf(i.param.line, i.index); });

TEST(DriveScript, AnUnreadableFileOrAFolderIsAnErrorAtLineZero) {
    // The three fail differently: a path that does not exist, a folder, and a device that never
    // reaches an end, which load has to refuse instead of reading until it finishes.
    for (const char* file : {"/nonexistent/drive.txt", "/tmp", "/dev/zero"}) {
        auto loaded = DriveScript::load(file);
        auto* error = std::get_if<DriveScriptError>(&loaded);
        ASSERT_NE(error, nullptr) << file;
        EXPECT_EQ(error->line, 0) << file;
    }
}

}  // namespace
