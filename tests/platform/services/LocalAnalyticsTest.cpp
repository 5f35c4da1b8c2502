// The local analytics log: one timed line per event, and a failure when it cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "platform/files/Paths.h"
#include "platform/services/LocalAnalytics.h"
#include "support/TestWorld.h"

namespace {

// Sends events through the log and reads its file back line by line, so the checks see what
// reached the disk. A file that cannot be opened reads as no lines, which the count check then
// reports.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LocalAnalytics, AppendsEachEventWithItsTimeToThePersistentFolder) {
    testsupport::TestWorld world;
    engine::LocalAnalytics analytics;
    EXPECT_EQ(analytics.logPath(), engine::Paths::persistentDir() + "/analytics.log");
    analytics.designEvent("freemode");
    analytics.designEvent("level_complete_new3_mode_number_2");
    auto lines = readLines(analytics.logPath());
    ASSERT_EQ(lines.size(), 2u);
    // Group 1 takes everything after the tab, so extra text behind the event name would fail the
    // comparison.
    const std::regex timed(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\t(.*))");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, timed)) << lines[0];
    EXPECT_EQ(m[1], "freemode");
    ASSERT_TRUE(std::regex_match(lines[1], m, timed)) << lines[1];
    EXPECT_EQ(m[1], "level_complete_new3_mode_number_2");
}

TEST(LocalAnalytics, AFolderThatCannotBeWrittenThrows) {
    testsupport::TempDir dir;
    // The folder "missing" does not exist, and the constructor stands outside EXPECT_THROW, so the
    // exception has to come from the write.
    engine::LocalAnalytics analytics((dir.path / "missing" / "folder").string());
    EXPECT_THROW(analytics.designEvent("freemode"), std::runtime_error);
}

}  // namespace
