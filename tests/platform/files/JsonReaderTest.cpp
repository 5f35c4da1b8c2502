// The readers of the game's JSON and script files under hostile input: numbers
// out of range, nesting past the limit, folders, devices and files too large
// are errors with a reason, never an abort, an infinity or a hang.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/JsonReader.h"
#include "platform/files/TextFile.h"
#include "support/TestPaths.h"

namespace {
using engine::JsonReader;
using engine::TextFile;

// The object is the first level and the arrays are the rest: nested(3) is {"a": [[1]]}. Levels
// must be at least 1, as 0 would turn into a huge string length.
std::string nested(int levels) {
    return "{\"a\": " + std::string(static_cast<size_t>(levels - 1), '[') + "1" +
           std::string(static_cast<size_t>(levels - 1), ']') + "}";
}

struct JsonCase {
    const char* name;
    std::string text;
    std::string error;  // empty: parses
};

class JsonLimits : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonLimits, RefusesWhatIsOutOfRangeWithTheField) {
    nlohmann::json out;
    EXPECT_EQ(JsonReader::parse(GetParam().text, out), GetParam().error);
}

// Numbers must fit a float, not just a double: -1e300 is refused, while 3.4e38 lies just under the
// float limit and the tiny 1e-300 passes. The path names keys but no array index, hence "a.c".
// Byte 22, counted from 1, is the first letter of oops; the message gives the place and does not
// quote the text.
INSTANTIATE_TEST_SUITE_P(
    Hostile, JsonLimits,
    testing::Values(
        JsonCase{"TooLargeForADouble", R"({"a": {"b": 1, "c": [2, 1e999]}})", "number out of range in field \"a.c\""},
        JsonCase{"TooLargeForAFloat", R"({"a": [{"x": 1}], "b": -1e300})", "number out of range in field \"b\""},
        JsonCase{"LargestFloat", R"({"a": 3.4e38, "b": -3.4e38, "c": 1e-300})", ""},
        JsonCase{"HugeInteger", R"({"a": 123456789012345678901234567890})", ""},
        JsonCase{"NestedToTheLimit", nested(JsonReader::kMaxDepth), ""},
        JsonCase{"NestedPastTheLimit", nested(JsonReader::kMaxDepth + 1),
                 "nested deeper than 256 levels in field \"a\""},
        JsonCase{"NestedFarPastTheLimit", std::string(20000, '[') + std::string(20000, ']'),
                 "nested deeper than 256 levels"},
        JsonCase{"Malformed", R"({"secret": "hunter2" oops})", "malformed JSON at byte 22"}),
    [](const testing::TestParamInfo<JsonCase>& info) { return info.param.name; });

TEST(TextFile, RefusesFoldersDevicesAndFilesPastTheLimit) {
    testsupport::TempDir dir;
    std::string text;
    EXPECT_EQ(TextFile::read(dir.path, text), "is a folder, not a file");
    // This device never reaches an end, so it has to be refused by its kind and not by reading it.
    EXPECT_EQ(TextFile::read("/dev/zero", text), "is not a regular file");
    EXPECT_NE(TextFile::read(dir.path / "none.json", text).find("cannot be read"), std::string::npos);
    std::filesystem::path file = dir.path / "big.json";
    {
        // The inner scope closes the stream, so the full 3 MiB are written before the reads below.
        std::ofstream out(file);
        out << std::string(3u << 20, ' ');
    }
    EXPECT_EQ(TextFile::read(file, text, 2u << 20), "is larger than 2 MiB");
    EXPECT_TRUE(text.empty());
    // The limit is inclusive: a file of exactly 3 MiB passes a 3 MiB limit.
    EXPECT_EQ(TextFile::read(file, text, 3u << 20), "");
    EXPECT_EQ(text.size(), 3u << 20);
}

}  // namespace
