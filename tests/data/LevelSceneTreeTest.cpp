// The level scenes build exactly the objects recorded in golden/: reworking
// how their files are written (prefabs, level files) must not change a path,
// tag, component or field. After a deliberate change to the content, write
// the new tree with BUSLINE_WRITE_GOLDEN=1 and review the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/SceneTreeDump.h"
#include "support/TestPaths.h"

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool ha = static_cast<bool>(std::getline(a, la)),
             hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(line) + ":\n  want: " + (ha ? la : "<end>") +
                   "\n  got:  " + (hb ? lb : "<end>");
    }
}

class LevelSceneTree : public testing::TestWithParam<const char*> {};

TEST_P(LevelSceneTree, IsTheRecordedTree) {
    std::string tree = testsupport::dumpSceneTree(testsupport::sourceData(), GetParam());
    ASSERT_EQ(tree.rfind("error: ", 0), std::string::npos) << tree;
    auto golden = testsupport::testDir() / "data" / "golden" / (std::string(GetParam()) + ".tree");
    if (std::getenv("BUSLINE_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << tree;
    std::string want = readText(golden);
    ASSERT_FALSE(want.empty()) << golden;
    EXPECT_TRUE(want == tree) << firstDifference(want, tree);
}

INSTANTIATE_TEST_SUITE_P(data, LevelSceneTree, testing::Values("MYgameplay", "CityStuntMode"));

}  // namespace
