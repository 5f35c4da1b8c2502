// What a software GL context costs any program before it draws anything of
// its own: a child process opens the game's window (1280 x 720, the same
// GL ES 3.0 context as the game), clears it once, shows it and exits. The
// counters give its peak resident memory and how much of that is Mesa's
// LLVM library (mapped, relocated and its static constructors run when the
// driver loads), in MiB: the floor under the game's own peak figures in
// bench_StartTime.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_GlContextFloor
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/Window.h"

namespace {

// Resident KiB of the mappings whose file name contains `part`.
long residentOf(const std::string& part) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    long kib = 0;
    while (std::getline(smaps, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            inside = line.find(part) != std::string::npos;
        } else if (inside && first == "Rss:") {
            long v = 0;
            words >> v;
            kib += v;
        }
    }
    return kib;
}

// One child that opens the window and draws one cleared frame; false when it
// could not. Its peak and its LLVM pages in KiB.
bool openOnce(long& peakKiB, long& llvmKiB) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        engine::Window window;
        engine::WindowOptions options;
        options.vsync = false;
        std::string error;
        long llvm = -1;
        if (window.open(options, error)) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            window.swap();
            llvm = residentOf("libLLVM");
        }
        ssize_t written = write(fds[1], &llvm, sizeof llvm);
        _exit(written == sizeof llvm && llvm >= 0 ? 0 : 1);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    llvmKiB = -1;
    ssize_t got = read(fds[0], &llvmKiB, sizeof llvmKiB);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    peakKiB = usage.ru_maxrss;
    return got == sizeof llvmKiB && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_GlContextFloor(benchmark::State& state) {
    long peak = 0, llvm = 0, peakMax = 0, llvmMax = 0;
    for (auto _ : state) {
        if (!openOnce(peak, llvm)) {
            state.SkipWithError("no GL window (run under xvfb-run)");
            return;
        }
        peakMax = std::max(peakMax, peak);
        llvmMax = std::max(llvmMax, llvm);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peakMax) / 1024.0;
    state.counters["llvm_rss_MiB"] = static_cast<double>(llvmMax) / 1024.0;
}
BENCHMARK(BM_GlContextFloor)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
