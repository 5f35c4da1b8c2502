// A headless frame of mode 3's first level while the player is on foot: the
// car behind pulled over, the walker walking back to its driver with the
// stick pushed, the traffic of the town running.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "autopilot/AutopilotRun.h"
#include "objectives/ExitCarScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"

namespace {

void BM_OnFootFrame(benchmark::State& state) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-on-foot";
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.persistentDir = dir;
    engine::Runtime runtime(options);
    engine::Prefs::setInt("SelectedMode", 3);
    engine::Prefs::setInt("CurrentLevel_1", 0);
    engine::Prefs::setInt("SelectedBus", 1);
    if (!runtime.scenes().loadScene("MYgameplay")) return state.SkipWithError("scene did not load");
    runtime.runFrames(120, AutopilotRun::frameTime);  // past the briefing; the car behind halts
    ExitCarScript* exit = ExitCarScript::inScene();
    if (!exit) return state.SkipWithError("no ExitCarScript");
    exit->ExitCarClicked();
    // A slow walk sideways, so the walker keeps walking for the whole run.
    engine::Input::current().setAxisOverride("Horizontal", 0.05f);
    runtime.runFrames(2, AutopilotRun::frameTime);
    if (!exit->player || !exit->player->activeInHierarchy()) return state.SkipWithError("not on foot");
    for (auto _ : state) runtime.runFrames(1, AutopilotRun::frameTime);
    engine::Input::current().setAxisOverride("Horizontal", std::nullopt);
}
BENCHMARK(BM_OnFootFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
