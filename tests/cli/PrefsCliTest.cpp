// `busline --prefs` on a store folder, also while another process holds the
// store's write lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/TestPaths.h"

namespace {

// Runs the built game binary as a separate process and judges it by exit status and standard
// output, so argument parsing and the store on disk are tested together. Each test passes its own
// temporary folder as --data-dir. State passes from one run to the next only through that folder,
// which is why a value set by one command can be read by the next.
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
    // pclose waits for the command and returns a wait status, not the exit code: exit code 2 has
    // to be unpacked with WEXITSTATUS. A command that did not exit normally gives -1, which
    // matches no expected code.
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
    // The list comes out ordered by name, not in the order the values were set: UserCash was
    // written first and is printed last.
    EXPECT_EQ(busline(d + "list").out, "BusSpeed\tfloat\t12.5\nGameId\tstring\tbusline\nUserCash\tint\t500\n");
    // The exit codes differ: 1 for a name that is not stored, 2 for a type the command does not
    // know.
    EXPECT_EQ(busline(d + "get Missing").exit, 1);
    EXPECT_EQ(busline(d + "set X bool 1").exit, 2);
}

// The run's render quality: --quality, else the stored "QualityLevel", else
// the setting render.quality; the menu's picker opens on it.
TEST(PrefsCommandLine, QualityFlagThenStoredLevelThenSettingStartTheRun) {
    testsupport::TempDir dir;
    struct Case {
        const char* before;  // environment and stored level
        const char* flag;
        const char* shown;
    };
    for (Case c : {Case{"", "", "Medium"}, Case{"BUSLINE_SETTING_RENDER_QUALITY=ultra", "", "Ultra"},
                   Case{"stored 0; BUSLINE_SETTING_RENDER_QUALITY=ultra", "", "Low"},
                   Case{"stored 0", "--quality high", "High"}}) {
        std::filesystem::path data = dir.path / "data";
        // Removes the level stored by the previous case, which would otherwise outrank this case's
        // environment setting.
        std::filesystem::remove_all(data);
        std::string d = "--data-dir " + data.string() + " ";
        std::string before = c.before;
        if (before.starts_with("stored 0")) ASSERT_EQ(busline(d + "--prefs set QualityLevel int 0").exit, 0);
        // Cuts the assignment out of the case text: "stored 0;
        // BUSLINE_SETTING_RENDER_QUALITY=ultra" leaves the part from BUSLINE_ on. With no
        // assignment the string is empty and env simply runs the command.
        std::string env = before.find("BUSLINE_") == std::string::npos ? "" : before.substr(before.find("BUSLINE_")) + " ";
        std::filesystem::path script = dir.path / "quality.drive";
        std::ofstream(script) << "scene MainMenu\nclick /Canvas/MainMenuButtons/Settings\n"
                              << "expect active /Canvas/Settings/Panel/quality/" << c.shown << " true\n";
        std::string command = "env " + env + (testsupport::binaryDir() / "busline").string() + " " + d + c.flag +
                              " --headless --drive " + script.string() + " >/dev/null 2>&1";
        // The run's output is discarded, so the script's expectation reaches the test only through
        // the exit status.
        EXPECT_EQ(std::system(command.c_str()), 0) << c.before << " " << c.flag;
    }
}

TEST(PrefsCommandLine, WaitsForAnotherProcessHoldingTheStore) {
    testsupport::TempDir dir;
    std::string d = "--data-dir " + dir.path.string() + " --prefs ";
    // Creates the store before the fork, so the child locks an existing database.
    ASSERT_EQ(busline(d + "set UserCash int 1").exit, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        // Holds the write lock for half a second.
        sqlite3* db = nullptr;
        sqlite3_open((dir.path / "prefs.db").c_str(), &db);
        // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
        // needs it.
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // _exit leaves without running the exit handlers and stream flushes the child inherited
        // from the test process.
        _exit(0);
    }
    char c;
    // Blocks until the child has sent its byte, so the next command does not start ahead of the
    // child's BEGIN.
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
