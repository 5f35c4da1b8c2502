// `busline --prefs` on a store folder, also while another process holds the
// store's write lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/TestPaths.h"

namespace {

struct CommandRun {
    int exit;
    std::string out;
};

CommandRun busline(const std::string& args) {
    std::string command = (testsupport::binaryDir() / "busline").string() + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(PrefsCommandLine, SetGetAndListThroughTheGameBinary) {
    testsupport::TempDir dir;
    std::string d = "--data-dir " + dir.path.string() + " --prefs ";
    EXPECT_EQ(busline(d + "set UserCash int 500").exit, 0);
    EXPECT_EQ(busline(d + "set BusSpeed float 12.5").exit, 0);
    EXPECT_EQ(busline(d + "set GameId string busline").exit, 0);
    CommandRun get = busline(d + "get UserCash");
    EXPECT_EQ(get.exit, 0);
    EXPECT_EQ(get.out, "500\n");
    EXPECT_EQ(busline(d + "list").out, "BusSpeed\tfloat\t12.5\nGameId\tstring\tbusline\nUserCash\tint\t500\n");
    EXPECT_EQ(busline(d + "get Missing").exit, 1);
    EXPECT_EQ(busline(d + "set X bool 1").exit, 2);
}

TEST(PrefsCommandLine, WaitsForAnotherProcessHoldingTheStore) {
    testsupport::TempDir dir;
    std::string d = "--data-dir " + dir.path.string() + " --prefs ";
    ASSERT_EQ(busline(d + "set UserCash int 1").exit, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        // Holds the write lock for half a second.
        sqlite3* db = nullptr;
        sqlite3_open((dir.path / "prefs.db").c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(busline(d + "set UserCash int 2").exit, 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(busline(d + "get UserCash").out, "2\n");
    // Nothing was taken for damage.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

}  // namespace
