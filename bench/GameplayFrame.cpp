// One frame of the level scene "MYgameplay" headless: updates, physics and
// the UI pass, no rendering; standing, and driving with the throttle held
// (the bus's speed then changes at every physics step).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"

namespace {

void runLevel(benchmark::State& state, bool driving) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-gameplay";
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.persistentDir = dir;
    engine::Runtime runtime(options);
    engine::Prefs::setInt("SelectedMode", 2);
    if (!runtime.scenes().loadScene("MYgameplay")) state.SkipWithError("scene did not load");
    runtime.runFrames(60);  // past the briefing: the level runs
    if (driving) engine::Input::current().queue(engine::InputEvent::keyDown(engine::Keys::Up));
    for (auto _ : state) runtime.runFrames(1, 1.0 / 60);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GameplayFrameHeadless(benchmark::State& state) { runLevel(state, false); }
void BM_GameplayFrameHeadlessDriving(benchmark::State& state) { runLevel(state, true); }
BENCHMARK(BM_GameplayFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameHeadlessDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
