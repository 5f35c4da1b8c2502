// The front end in a window (run under Xvfb: xvfb-run -a build/bench/bench_FrontEndWindowed):
// - start to the first main-menu frame: from creating the runtime (engine,
//   window, GL) through the consent scene (notice already accepted) and the
//   splash to the first frame shown in "MainMenu". "splash_s" is the splash
//   scene's wall time (its fixed 3 s and the menu's load after them);
//   "start_to_menu_s" is the whole without the fixed 3 s.
// - Select in the garage to the first frame shown in the level scene; the
//   garage's fixed waits before the load (0.2 s + 0.1 s + 0.1 s) are in
//   "select_to_level_s" and shown apart as "fixed_waits_s".
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "menus/BusSelectionScriptNew.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/WindowedRunner.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A windowed runtime over a fresh data folder.
std::unique_ptr<engine::Runtime> windowedRuntime(const char* folder) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.headless = false;
    options.persistentDir = dir;
    return std::make_unique<engine::Runtime>(options);
}

void BM_StartToMainMenu(benchmark::State& state) {
    engine::Log::setStderr(false);
    double splashTotal = 0, restTotal = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        auto owned = windowedRuntime("busline-bench-start");
        engine::Runtime& runtime = *owned;
        engine::Prefs::setInt("PrivacyAccepted", 1);
        engine::WindowedRunner runner(runtime);
        Clock::time_point splashStart{};
        engine::WindowedRunOptions run;
        run.stopAfterFrame = [&] {
            std::string scene = runtime.scenes().activeSceneName();
            if (scene == "Splash" && splashStart == Clock::time_point{}) splashStart = Clock::now();
            if (scene == "MainMenu") return true;
            return false;
        };
        if (!runner.open(run)) {
            state.SkipWithError("no window (run under xvfb-run)");
            return;
        }
        runtime.scenes().loadScene(0);
        runner.run();
        Clock::time_point end = Clock::now();
        double total = seconds(start, end);
        // The splash scene's time: its fixed 3 s and the menu's load after them.
        double splash = splashStart == Clock::time_point{} ? 0 : seconds(splashStart, end);
        state.SetIterationTime(total);
        splashTotal += splash;
        restTotal += total - 3.0;
    }
    state.counters["splash_s"] = benchmark::Counter(splashTotal, benchmark::Counter::kAvgIterations);
    state.counters["start_to_menu_s"] = benchmark::Counter(restTotal, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SelectToLevel(benchmark::State& state) {
    engine::Log::setStderr(false);
    double total = 0;
    for (auto _ : state) {
        auto owned = windowedRuntime("busline-bench-select");
        engine::Runtime& runtime = *owned;
        engine::Prefs::setInt("SelectedMode", 2);
        engine::WindowedRunner runner(runtime);
        int frames = 0;
        Clock::time_point selected{};
        engine::WindowedRunOptions run;
        run.stopAfterFrame = [&] {
            if (++frames == 10) {  // the garage is up and drawn: press Select
                BusSelectionScriptNew::instance->SelectButtonClicked();
                selected = Clock::now();
            }
            return runtime.scenes().activeSceneName() == "MYgameplay";
        };
        if (!runner.open(run)) {
            state.SkipWithError("no window (run under xvfb-run)");
            return;
        }
        runtime.scenes().loadScene("BusSelection");
        runner.run();
        double t = seconds(selected, Clock::now());
        state.SetIterationTime(t);
        total += t;
    }
    state.counters["select_to_level_s"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    state.counters["fixed_waits_s"] = 0.4;
}
BENCHMARK(BM_SelectToLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
