// One frame of the level scene "MYgameplay" headless: updates, physics and
// the UI pass, no rendering; standing, driving with the throttle held (the
// bus's speed then changes at every physics step), and under full throttle
// and nitro, so that the speedometer, the boost and its flames all run.
// Each run plays 3,000 frames (50 s) of the level after its first second:
// inside the level's time limit (about 90 s), so every frame measured is
// play, not the failed-level screen that comes after it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "level/BusInputRelay.h"
#include "level/FlameAnimation.h"
#include "level/GameplayScript.h"
#include "level/SpeedMeter.h"
#include "level/VehicleNitro.h"
#include "platform/core/Engine.h"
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
constexpr int playedFrames = 3000;
BENCHMARK(BM_GameplayFrameHeadless)->Iterations(playedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameplayFrameHeadlessDriving)->Iterations(playedFrames)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameWithNitro(benchmark::State& state) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-gameplay-nitro";
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.persistentDir = dir;
    engine::Runtime runtime(options);
    engine::Prefs::setInt("SelectedMode", 3);  // the gauge rule leaves the button alone
    if (!runtime.scenes().loadScene("MYgameplay")) state.SkipWithError("scene did not load");
    runtime.runFrames(60);
    GameplayScript* level = GameplayScript::instance.get();
    // The button shows as after a pickup: its flames run.
    if (level && level->nitrobutton) level->nitrobutton->setActive(true);
    auto* relay = engine::findFirst<BusInputRelay>();
    if (!level || !relay || !engine::findFirst<VehicleNitro>() || !engine::findFirst<SpeedMeter>() ||
        !engine::findFirst<FlameAnimation>())
        state.SkipWithError("the level has no speedometer, nitro or flames");
    relay->SetRaceInput(1);
    level->NitroButtonClickedDown();
    for (auto _ : state) runtime.runFrames(1, 1.0 / 60);
}
BENCHMARK(BM_GameplayFrameWithNitro)->Iterations(playedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
