// One frame of the level scene "MYgameplay" headless: updates, physics and
// the UI pass, no rendering.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"

namespace {

void BM_GameplayFrameHeadless(benchmark::State& state) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-gameplay";
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.persistentDir = dir;
    engine::Runtime runtime(options);
    engine::Prefs::setInt("SelectedMode", 2);
    if (!runtime.scenes().loadScene("MYgameplay")) state.SkipWithError("scene did not load");
    runtime.runFrames(60);  // past the briefing: the level runs
    for (auto _ : state) runtime.runFrames(1, 1.0 / 60);
}
BENCHMARK(BM_GameplayFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
