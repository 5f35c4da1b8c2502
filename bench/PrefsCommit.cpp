// The preference store's per-frame cost: a frame that changes three stored values
// and commits, a read of a present key, and opening a store (check and backup).
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {
namespace fs = std::filesystem;

// A temp folder holding a store with about as many keys as the game uses.
void BM_FrameChangesThreeValuesAndCommits(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefStore prefs(folder.path);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        prefs.setFloat("BusSpeed", frame * 0.01f);
        prefs.setFloat("JoyStickValX", frame * -0.001f);
        prefs.setInt("UserCash", frame);
        if (!prefs.commit()) state.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_FrameChangesThreeValuesAndCommits);

void BM_FrameWithUnchangedValues(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefStore prefs(folder.path);
    for (auto _ : state) {
        prefs.setFloat("BusSpeed", 0.f);
        prefs.setFloat("JoyStickValX", 0.f);
        prefs.setInt("UserCash", 1000);
        benchmark::DoNotOptimize(prefs.commit());
    }
}
BENCHMARK(BM_FrameWithUnchangedValues);

void BM_GetPresentKey(benchmark::State& state) {
    BenchFolder folder;
    engine::PrefStore prefs(folder.path);
    const std::string key = "UserCash";
    for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt(key));
}
BENCHMARK(BM_GetPresentKey);

void BM_OpenStore(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        engine::PrefStore prefs(folder.path);
        benchmark::DoNotOptimize(prefs.getInt("UserCash"));
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
