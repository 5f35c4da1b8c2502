/*
 * Installs a test environment from a static initialiser, so the display is set up before the first
 * test and taken down after the last. The child process reports its display number through a pipe,
 * and its process id is kept from set-up to tear-down.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace rendertest {
namespace {
[[maybe_unused]] testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new XvfbDisplay);
}

void XvfbDisplay::SetUp() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (const char* display = std::getenv("BUSLINE_TEST_DISPLAY")) {
        setenv("DISPLAY", display, 1);
        return;
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    server_ = fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
        close(fds[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        dup2(quiet, STDOUT_FILENO);
        std::string fd = std::to_string(fds[1]);
        // -noreset: when a test closes its last window, the server would reset
        // and now and then refuse the test's next connection.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own write end, or the loop below would never see end of file when
    // the child exits without reporting a number.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start (is the xvfb package installed?)";
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

void XvfbDisplay::TearDown() {
    // Still -1 when a given display was used: there is no child to stop.
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    server_ = -1;
}

}  // namespace rendertest
