// The game from exec to its first frame on screen and out again: busline
// opens its window on the first scene of the build (the consent screen),
// draws one frame and quits (the time to the first interactive frame plus a
// clean quit), under a display (run it under xvfb-run). Warm: Mesa's shader
// cache filled by the runs before; cold: an empty shader cache each run. The
// counters give the median in ms and the peak resident memory in MiB.
// The memory runs sample the game's /proc files every millisecond while it
// runs, at its first frame (the consent screen) and over 300 frames of the
// busiest level (a "MYgameplay" level of mode 2, driving into it), and give
// the largest of each figure in MiB: peak_rss (the kernel's high-water mark,
// shared libraries' pages included), private_dirty and anonymous (the
// process's own memory: heap, stacks, driver buffers) and pss (shared pages
// split among the processes that map them).
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_StartTime
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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

// The kB figures of /proc/PID/FILE ("Name:  123 kB" lines) by name.
std::map<std::string, double> procFigures(pid_t pid, const char* file) {
    std::map<std::string, double> kB;
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, unit;
        double value = 0;
        if (fields >> name >> value >> unit && unit == "kB" && name.back() == ':')
            kB[name.substr(0, name.size() - 1)] = value;
    }
    return kB;
}

struct MemoryPeaks {
    double rss = 0, privateDirty = 0, anonymous = 0, pss = 0;
};

// Runs the game with `args` and samples its memory until it exits; false
// when it could not start or failed.
bool sampleRun(const fs::path& work, const std::vector<std::string>& args, MemoryPeaks& peaks) {
    std::string exe = (fs::path(BUSLINE_BINARY_DIR) / "busline").string();
    std::vector<std::string> all = {exe, "--data-dir", (work / "saved").string(), "--log",
                                    (work / "log.txt").string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    fs::path cache = work / "warm-cache";
    fs::create_directories(cache);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
        if (std::FILE* quiet = std::fopen("/dev/null", "w")) {
            dup2(fileno(quiet), 1);
            dup2(fileno(quiet), 2);
        }
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0) return false;
    int status = 0;
    rusage usage{};
    for (;;) {
        auto rollup = procFigures(pid, "smaps_rollup");
        peaks.privateDirty = std::max(peaks.privateDirty, rollup["Private_Dirty"] / 1024);
        peaks.anonymous = std::max(peaks.anonymous, rollup["Anonymous"] / 1024);
        peaks.pss = std::max(peaks.pss, rollup["Pss"] / 1024);
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    peaks.rss = std::max(peaks.rss, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void memoryOf(benchmark::State& state, const std::vector<std::string>& args) {
    fs::path work = fs::temp_directory_path() / "busline-bench-memory";
    fs::remove_all(work);
    fs::create_directories(work);
    MemoryPeaks peaks;
    // The first run fills the shader cache; the game then starts warm.
    for (const char* pref : {"SelectedMode 2", "CurrentLevel 0", "SelectedBus 1"}) {
        std::istringstream words(pref);
        std::string key, value;
        words >> key >> value;
        if (!sampleRun(work, {"--prefs", "set", key, "int", value}, peaks)) {
            state.SkipWithError("busline --prefs set failed");
            return;
        }
    }
    if (!sampleRun(work, args, peaks)) {
        state.SkipWithError("busline did not run (no display? run under xvfb-run)");
        return;
    }
    std::vector<MemoryPeaks> runs;
    for (auto _ : state) {
        MemoryPeaks run;
        if (!sampleRun(work, args, run)) {
            state.SkipWithError("busline failed");
            return;
        }
        runs.push_back(run);
    }
    auto median = [&](double MemoryPeaks::*field) {
        std::vector<double> v;
        for (const MemoryPeaks& r : runs) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["peak_rss_MiB"] = median(&MemoryPeaks::rss);
    state.counters["private_dirty_MiB"] = median(&MemoryPeaks::privateDirty);
    state.counters["anonymous_MiB"] = median(&MemoryPeaks::anonymous);
    state.counters["pss_MiB"] = median(&MemoryPeaks::pss);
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

void BM_MemoryFirstFrame(benchmark::State& state) { memoryOf(state, {"--frames", "1"}); }
const std::vector<std::string> levelRun = {"--scene", "MYgameplay", "--frames", "300", "--input",
                                           std::string(BUSLINE_BENCH_DIR) + "/DriveForward.json"};
void BM_MemoryLevel(benchmark::State& state) { memoryOf(state, levelRun); }
// The same without a window, renderer or sound: the game's own share.
void BM_MemoryFirstFrameHeadless(benchmark::State& state) {
    memoryOf(state, {"--headless", "--frames", "1"});
}
void BM_MemoryLevelHeadless(benchmark::State& state) {
    std::vector<std::string> args = levelRun;
    args.push_back("--headless");
    memoryOf(state, args);
}
BENCHMARK(BM_MemoryFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryLevel)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryFirstFrameHeadless)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryLevelHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
