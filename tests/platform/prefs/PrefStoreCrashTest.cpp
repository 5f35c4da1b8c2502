// A writer killed with SIGKILL at a random moment of its commit loop leaves a
// sound file holding every commit it reported, each one whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>

#include "PrefTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/TestPaths.h"

namespace {
using engine::PrefStore;

constexpr int kFillerKeys = 40;  // makes each commit span several pages

std::string label(int frame) {
    return "frame-" + std::to_string(frame);
}
std::string filler(int key, int frame) {
    return std::string(60, static_cast<char>('a' + key % 26)) + std::to_string(frame);
}

// The child: commit frame after frame, reporting each committed frame number.
[[noreturn]] void writeForever(const std::filesystem::path& folder, int report) {
    engine::Log::setStderr(false);
    PrefStore prefs(folder);
    for (int frame = 1;; ++frame) {
        prefs.setInt("counter", frame);
        prefs.setFloat("speed", frame * 0.25f);
        prefs.setString("label", label(frame));
        for (int key = 0; key < kFillerKeys; ++key) {
            prefs.setString("fill" + std::to_string(key), filler(key, frame));
        }
        if (prefs.commit() && write(report, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
}

struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

class PrefCrash : public ::testing::TestWithParam<int> {};

TEST_P(PrefCrash, KilledWriterLosesNothingItReportedCommitted) {
    const int killAfter = GetParam();  // committed frames before the kill
    testsupport::TempDir dir;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    Child child;
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(pipeEnds[0]);
        writeForever(dir.path, pipeEnds[1]);
    }
    close(pipeEnds[1]);

    int lastReported = 0;
    int frame = 0;
    while (lastReported < killAfter && read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) {
        lastReported = frame;
    }
    ASSERT_EQ(lastReported, killAfter) << "the child stopped reporting";
    // Land somewhere inside the next commits rather than right after a report.
    std::mt19937 random(static_cast<unsigned>(killAfter));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ASSERT_EQ(kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    child.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
    close(pipeEnds[0]);

    {
        preftest::RawDb raw(dir.path / "prefs.db");
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    }
    engine::Log::startCapture();
    PrefStore prefs(dir.path);
    EXPECT_EQ(preftest::capturedErrors(), "");
    EXPECT_TRUE(preftest::namesStartingWith(dir.path, "prefs.db.damaged").empty());
    int counter = prefs.getInt("counter");
    // At most one commit finished between its report and the kill.
    EXPECT_GE(counter, lastReported);
    EXPECT_LE(counter, lastReported + 1);
    // Every key of that commit is from the same frame: the commit was whole.
    EXPECT_EQ(prefs.getFloat("speed"), counter * 0.25f);
    EXPECT_EQ(prefs.getString("label"), label(counter));
    for (int key = 0; key < kFillerKeys; ++key) {
        EXPECT_EQ(prefs.getString("fill" + std::to_string(key)), filler(key, counter)) << key;
    }
    engine::Log::stopCapture();
}

INSTANTIATE_TEST_SUITE_P(PrefStore, PrefCrash, ::testing::Values(1, 7, 40, 150, 400, 1000));

}  // namespace
