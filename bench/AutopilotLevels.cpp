// Mode 2's levels headless: one frame of the busiest level with its traffic
// running, and the autopilot winning each level, in frames per second of
// wall time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "autopilot/AutopilotRun.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"

namespace {

// Goes into the CurrentLevel preference, in the same numbering as the 0 to 10 range of
// BM_AutopilotWin.
constexpr int busiestLevel = 10;

// Starts a level over an emptied data folder, so nothing saved by an earlier run carries over. The
// preferences are set before loadScene so that the scene starts with the chosen level. Returns
// null when the scene does not load.
std::unique_ptr<engine::Runtime> startLevel(int level, const char* name) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.persistentDir = dir;
    auto runtime = std::make_unique<engine::Runtime>(options);
    engine::Prefs::setInt("SelectedMode", 2);
    engine::Prefs::setInt("CurrentLevel", level);
    engine::Prefs::setInt("SelectedBus", 1);
    if (!runtime->scenes().loadScene("MYgameplay")) return nullptr;
    runtime->runFrames(1, AutopilotRun::frameTime);
    return runtime;
}

void BM_BusiestLevelFrame(benchmark::State& state) {
    auto runtime = startLevel(busiestLevel, "busline-bench-busiest");
    if (!runtime) return state.SkipWithError("scene did not load");
    runtime->runFrames(120, AutopilotRun::frameTime);  // past the briefing; the traffic drives
    // The level runs on between iterations, so the result averages successive moments of the
    // traffic, not one repeated frame.
    for (auto _ : state) runtime->runFrames(1, AutopilotRun::frameTime);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_AutopilotWin(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = startLevel(static_cast<int>(state.range(0)), "busline-bench-autopilot");
        state.ResumeTiming();
        if (!runtime) return state.SkipWithError("scene did not load");
        AutopilotResult r = AutopilotRun::run(*runtime, 400);
        // A level that is not won ends the benchmark with the reason, so no rate is reported for
        // it.
        if (!r.won) return state.SkipWithError(r.message.c_str());
        frames += r.frames;
        state.PauseTiming();
        // Torn down off the clock, and before the next startLevel deletes the folder of the same
        // name.
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
// One entry per level, each won once.
BENCHMARK(BM_AutopilotWin)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
