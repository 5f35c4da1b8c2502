// The game from exec to its first frame on screen and out again: busline
// opens its window on the first scene of the build (the consent screen),
// draws one frame and quits (the time to the first interactive frame plus a
// clean quit), under a display (run it under xvfb-run). Warm: Mesa's shader
// cache filled by the runs before; cold: an empty shader cache each run. The
// counters give the median in ms and the peak resident memory in MiB.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_StartTime
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One run; false when the game could not start or failed.
bool runOnce(const fs::path& work, bool coldShaders, double& ms, double& peakMiB) {
    fs::path cache = work / (coldShaders ? "cold-cache" : "warm-cache");
    if (coldShaders) fs::remove_all(cache);
    fs::create_directories(cache);
    std::string exe = (fs::path(BUSLINE_BINARY_DIR) / "busline").string();
    std::string data = (work / "saved").string(), shot = (work / "shot.png").string();
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
        execl(exe.c_str(), exe.c_str(), "--frames", "1", "--data-dir", data.c_str(), "--log",
              (work / "log.txt").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return false;
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startGame(benchmark::State& state, bool cold) {
    fs::path work = fs::temp_directory_path() / "busline-bench-start";
    fs::create_directories(work);
    double ms = 0, peak = 0;
    if (!cold && !runOnce(work, false, ms, peak)) {  // fills the warm cache
        state.SkipWithError("busline did not run (no display? run under xvfb-run)");
        return;
    }
    std::vector<double> times, peaks;
    for (auto _ : state) {
        if (!runOnce(work, cold, ms, peak)) {
            state.SkipWithError("busline failed");
            return;
        }
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        peaks.push_back(peak);
    }
    std::sort(times.begin(), times.end());
    state.counters["p50_ms"] = times[times.size() / 2];
    state.counters["peak_MiB"] = *std::max_element(peaks.begin(), peaks.end());
}

void BM_StartToFirstFrameWarm(benchmark::State& state) { startGame(state, false); }
void BM_StartToFirstFrameCold(benchmark::State& state) { startGame(state, true); }
BENCHMARK(BM_StartToFirstFrameWarm)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
