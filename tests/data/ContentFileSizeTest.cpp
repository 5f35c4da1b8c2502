// Prefabs and level files stay small enough to read: a file that holds a
// whole town or scene is a copy, and belongs split into blocks.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TestPaths.h"

namespace {

TEST(data, prefab_and_level_files_are_short) {
    const size_t kMaxLines = 800;
    size_t files = 0;
    for (const char* folder : {"prefabs", "levels"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(testsupport::sourceData() / folder)) {
            if (entry.path().extension() != ".json") continue;
            ++files;
            std::ifstream in(entry.path());
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << entry.path();
            std::string pretty = j.dump(2);
            size_t lines = 1 + std::count(pretty.begin(), pretty.end(), '\n');
            EXPECT_LE(lines, kMaxLines) << entry.path() << " pretty-printed";
        }
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
