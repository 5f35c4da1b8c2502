// Every prefab file reads on its own: known component types, fields and
// value kinds, and the prefabs it places exist. (Paths into the scene that
// places it are checked where it is placed, by the scenes' own tests.)
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/SceneFileReader.h"
#include "support/TestPaths.h"

namespace {

TEST(data, prefabs_read_alone) {
    auto data = testsupport::sourceData();
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        if (in.peek() == '[') continue;  // a list of entries: read where a scene lists it
        ++files;
        std::string relative = std::filesystem::relative(entry.path(), data).generic_string();
        engine::SceneFileReader reader(data);
        auto result = reader.readPrefab(relative, "/" + entry.path().stem().string());
        if (auto* error = std::get_if<engine::SceneError>(&result)) ADD_FAILURE() << error->text();
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
