// Limits on what a scene file may expand to: a prefab bomb, a chain of
// objects or of prefabs too deep, paths out of data/ are refused at once with
// one error naming the file; and every limit stays ten times above what the
// shipped scenes need.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "SceneFixtures.h"
#include "platform/files/JsonReader.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneFileReader.h"

namespace {
using engine::SceneError;
using engine::SceneFileReader;
namespace fs = std::filesystem;

// Wraps inner in the given number of open and close pairs: nested("[", "x", "]", 2) gives "[[x]]",
// and zero times gives inner alone.
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += open;
    text += inner;
    for (int i = 0; i < times; ++i) text += close;
    return text;
}

// A prefab placing `fanOut` copies of the next one, `levels` deep.
void writeBomb(scenetest::DataFolder& data, int levels, int fanOut) {
    // Files bomb0 up to bomb(levels - 1) each name the file one number higher, so the file count
    // grows by one a level while the objects multiply by fanOut.
    for (int level = 0; level < levels; ++level) {
        std::string children;
        for (int i = 0; i < fanOut; ++i)
            children += std::string(i ? ", " : "") + R"({ "prefab": "prefabs/bomb)" + std::to_string(level + 1) +
                        R"(.json", "name": "C)" + std::to_string(i) + "\" }";
        data.write("prefabs/bomb" + std::to_string(level) + ".json",
                   R"({ "name": "B", "children": [ )" + children + " ] }");
    }
    // The leaf ends the chain. Without it the last level would name a file that does not exist,
    // and a case could fail for that reason instead of its limit.
    data.write("prefabs/bomb" + std::to_string(levels) + ".json", R"({ "name": "Leaf" })");
}

struct LimitCase {
    const char* name;
    std::function<void(scenetest::DataFolder&)> write;  // writes scenes/S.json and what it places
    const char* message;
};

class SceneLimits : public testing::TestWithParam<LimitCase> {};

// Runs the file reader alone, with no engine or world, on files the case has just written. The
// message is checked as well, so a scene refused for another reason does not pass.
TEST_P(SceneLimits, RefusesTheSceneWithOneError) {
    scenetest::DataFolder data;
    GetParam().write(data);
    SceneFileReader reader(data.path());
    auto read = reader.readScene(data.path() / "scenes/S.json");
    auto* error = std::get_if<SceneError>(&read);
    ASSERT_NE(error, nullptr) << "the scene loaded";
    EXPECT_NE(error->message.find(GetParam().message), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SceneLimits,
    testing::Values(
        LimitCase{"PrefabBomb",
                  [](scenetest::DataFolder& d) {
                      writeBomb(d, 8, 10);  // 10^8 objects if it were let through
                      d.write("scenes/S.json", R"({ "objects": [ { "prefab": "prefabs/bomb0.json" } ] })");
                  },
                  "grows past 100000 objects"},
        LimitCase{"ObjectsTooDeep",
                  [](scenetest::DataFolder& d) {
                      // Ten prefabs of 20 levels each, each placing the next: 200 deep.
                      for (int i = 0; i < 10; ++i)
                          d.write("prefabs/deep" + std::to_string(i) + ".json",
                                  nested(R"({ "name": "N", "children": [ )",
                                         i == 9 ? R"({ "name": "Leaf" })"
                                                : R"({ "prefab": "prefabs/deep)" + std::to_string(i + 1) + R"(.json" })",
                                         " ] }", 20));
                      // Ten nested prefabs stay well under the limit of 64, so the object depth is
                      // what gets refused. Splitting the chain also keeps each file's own JSON
                      // about 41 levels deep, two for each object and one for the innermost, where
                      // a single file would need some 400.
                      d.write("scenes/S.json", R"({ "objects": [ { "prefab": "prefabs/deep0.json" } ] })");
                  },
                  "objects nested deeper than 128"},
        LimitCase{"PrefabsTooDeep",
                  [](scenetest::DataFolder& d) {
                      // With a fan-out of 1 this is a plain chain of 71 objects, below both the
                      // 128 depth limit and the object count, so only the prefab nesting can stop
                      // it.
                      writeBomb(d, 70, 1);
                      d.write("scenes/S.json", R"({ "objects": [ { "prefab": "prefabs/bomb0.json" } ] })");
                  },
                  "lists nested deeper than 64"},
        LimitCase{"ParentFolder",
                  [](scenetest::DataFolder& d) {
                      d.write("prefabs/box.json", R"({ "name": "Box" })");
                      // The path begins with prefabs/ but its two steps up leave the data folder,
                      // so looking at the beginning alone would not catch it.
                      d.write("scenes/S.json", R"({ "objects": [ { "prefab": "prefabs/../../x/prefabs/box.json" } ] })");
                  },
                  "is outside data/"},
        LimitCase{"AbsolutePath",
                  [](scenetest::DataFolder& d) {
                      d.write("prefabs/box.json", R"({ "name": "Box" })");
                      // The file named here does exist inside the data folder; an absolute path is
                      // refused all the same.
                      d.write("scenes/S.json", R"({ "objects": [ { "prefab": ")" + (d.path() / "prefabs/box.json").string() +
                                                   R"(" } ] })");
                  },
                  "is outside data/"},
        LimitCase{"ListOutsideData",
                  [](scenetest::DataFolder& d) {
                      // List entries must meet the same rule as prefab entries.
                      d.write("scenes/S.json", R"({ "objects": [ { "list": "/etc/passwd" } ] })");
                  },
                  "is outside data/"},
        LimitCase{"PathTooLong",
                  [](scenetest::DataFolder& d) {
                      // A name this long is beyond what file systems accept, and it must end as an
                      // ordinary missing prefab error, not as an exception from the file calls.
                      d.write("scenes/S.json",
                              R"({ "objects": [ { "prefab": "prefabs/)" + std::string(70000, 'a') + R"(.json" } ] })");
                  },
                  "missing prefab"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Counts nested arrays and objects: a plain value is 0, {} is 1 and {"a": [1]} is 2.
int jsonDepth(const nlohmann::json& j) {
    int deepest = 0;
    // The check is needed to end the recursion, because iterating over a plain JSON value yields
    // that same value again.
    if (j.is_structured())
        for (const auto& child : j) deepest = std::max(deepest, jsonDepth(child));
    return deepest + (j.is_structured() ? 1 : 0);
}

TEST(SceneLimits, StayTenTimesAboveWhatTheShippedFilesNeed) {
    const fs::path dataDir = engine::Paths::dataDir();
    engine::BuildList list = engine::BuildList::read(dataDir);
    // An empty build list would let the loop below pass without checking a scene.
    ASSERT_FALSE(list.names().empty());
    for (const std::string& name : list.names()) {
        // A new reader for each scene keeps the expansion numbers to that scene alone.
        SceneFileReader reader(dataDir);
        auto read = reader.readScene(list.fileOf(name));
        ASSERT_TRUE(std::holds_alternative<engine::SceneDescription>(read)) << name;
        SceneFileReader::Expansion used = reader.expansion();
        // The factor is on the used side, so nothing is lost to integer division: with a depth
        // limit of 128, a scene 12 deep passes (120) and one 13 deep fails (130).
        EXPECT_GE(SceneFileReader::kMaxObjects, 10 * used.objects) << name;
        EXPECT_GE(SceneFileReader::kMaxTreeDepth, 10 * used.depth) << name;
        EXPECT_GE(SceneFileReader::kMaxPrefabNesting, 10 * used.prefabNesting) << name;
    }
    size_t files = 0;
    // Looks at every JSON file below the data folder, including those no listed scene places.
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        EXPECT_GE(engine::TextFile::kMaxBytes, 10 * entry.file_size()) << entry.path();
        nlohmann::json j;
        // An empty string means the file was read. This is fatal because the depth below is
        // measured on the parsed result.
        ASSERT_EQ(engine::JsonReader::readFile(entry.path(), j), "") << entry.path();
        EXPECT_GE(engine::JsonReader::kMaxDepth, 10 * jsonDepth(j)) << entry.path();
    }
    // Guards against a wrong or nearly empty folder, where the loop would have had little to
    // check.
    EXPECT_GT(files, 5u);
}

}  // namespace
