/*
 * Drives the preference command in-process and checks its exit code, standard output and error
 * text. Each test gets its own temporary folder, fills it through PrefStore where needed, and then
 * runs argument lists against it. Results are checked in both directions: values written by the
 * store are read by the command, and values set by the command are read back through the store.
 * The exit codes covered are 0 for success, 1 for a key not found, 2 for bad arguments and 3 for
 * an unusable folder.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PrefTestSupport.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsCommand.h"
#include "support/TestPaths.h"

namespace {
using engine::PrefStore;
using engine::runPrefsCommand;

struct CommandResult {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommand : public ::testing::Test {
  protected:
    CommandResult run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int code = runPrefsCommand(dir.path, args, out, err);
        return {code, out.str(), err.str()};
    }
    // The keys go in unsorted, so the sorted listing can't come from insertion order. The store is
    // local and is destroyed before a later run() opens the same folder.
    void fill() {
        PrefStore prefs(dir.path);
        prefs.setInt("UserCash", 12000);
        prefs.setString("GameId", "bus line 7");
        prefs.setFloat("BusSpeed", 0.1f);
        prefs.setFloat("JoyStickValX", -2.5f);
    }
    testsupport::TempDir dir;
};

TEST_F(PrefsCommand, ListPrintsEveryKeySortedWithKindAndValue) {
    EXPECT_EQ(run({"list"}).out, "");
    fill();
    CommandResult listed = run({"list"});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out,
              "BusSpeed\tfloat\t0.1\n"
              "GameId\tstring\tbus line 7\n"
              "JoyStickValX\tfloat\t-2.5\n"
              "UserCash\tint\t12000\n");
    EXPECT_EQ(listed.err, "");
}

TEST_F(PrefsCommand, GetPrintsTheValueLineOrNothingWithExitOne) {
    fill();
    struct Case {
        const char* key;
        int code;
        const char* out;
    };
    // "usercash" differs from a stored key only in case and must count as missing. 0.1f has to
    // print as 0.1, not as the longer digits of its nearest binary value.
    for (const Case& c :
         {Case{"UserCash", 0, "12000\n"}, Case{"BusSpeed", 0, "0.1\n"},
          Case{"GameId", 0, "bus line 7\n"}, Case{"usercash", 1, ""}, Case{"Missing", 1, ""}}) {
        CommandResult got = run({"get", c.key});
        EXPECT_EQ(got.code, c.code) << c.key;
        EXPECT_EQ(got.out, c.out) << c.key;
        EXPECT_EQ(got.err, "") << c.key;
    }
}

TEST_F(PrefsCommand, SetStoresTheParsedValueAndReplacesTheKind) {
    fill();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"set", "CurrentLevel", "int", "-12"},
          {"set", "JoyStickValX", "float", "0.375"},
          {"set", "UserCash", "string", "lots; DROP TABLE prefs"},
          {"set", "Empty", "string", ""}}) {
        CommandResult set = run(args);
        EXPECT_EQ(set.code, 0) << args[1] << ": " << set.err;
        EXPECT_EQ(set.out, "");
    }
    PrefStore prefs(dir.path);
    EXPECT_EQ(prefs.getInt("CurrentLevel"), -12);
    EXPECT_EQ(prefs.getFloat("JoyStickValX"), 0.375f);
    // UserCash held the int 12000 until it was set as a string. Getting the fallback -1 shows that
    // the old number is gone and that text isn't converted.
    EXPECT_EQ(prefs.getInt("UserCash", -1), -1);
    EXPECT_EQ(prefs.getString("UserCash"), "lots; DROP TABLE prefs");
    // The fallback "x" tells a stored empty string from an absent key.
    EXPECT_EQ(prefs.getString("Empty", "x"), "");
    EXPECT_EQ(prefs.getString("GameId"), "bus line 7");
}

class PrefsCommandBadArguments : public PrefsCommand,
                                 public ::testing::WithParamInterface<std::vector<std::string>> {};

// A missing prefs.db shows that arguments are checked before the store is created, so even a bad
// value leaves no file behind.
TEST_P(PrefsCommandBadArguments, ExitTwoWithUsageAndTheStoreUntouched) {
    CommandResult bad = run(GetParam());
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("usage: --prefs list"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.db"));
}

// Covers wrong word counts, an unknown kind and unparsable values. 2147483648 is one above the
// largest 32-bit int, "5x" has trailing text, and 1e60 is beyond the float range of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    PrefsCommand, PrefsCommandBadArguments,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"lst"},
                      std::vector<std::string>{"list", "extra"}, std::vector<std::string>{"get"},
                      std::vector<std::string>{"get", "a", "b"},
                      std::vector<std::string>{"set", "k", "int"},
                      std::vector<std::string>{"set", "k", "int", "5", "6"},
                      std::vector<std::string>{"set", "k", "double", "1"},
                      std::vector<std::string>{"set", "k", "int", "5x"},
                      std::vector<std::string>{"set", "k", "int", "2147483648"},
                      std::vector<std::string>{"set", "k", "int", ""},
                      std::vector<std::string>{"set", "k", "float", "abc"},
                      std::vector<std::string>{"set", "k", "float", "1e60"}));

// The path given as the folder is a regular file, so no store can be opened inside it.
TEST_F(PrefsCommand, AFolderThatCannotBeUsedIsExitThree) {
    preftest::writeBytes(dir.path / "file", "x");
    std::ostringstream out, err;
    EXPECT_EQ(runPrefsCommand(dir.path / "file", {"list"}, out, err), 3);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot use the folder"), std::string::npos) << err.str();
}

}  // namespace
