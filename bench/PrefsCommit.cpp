// The preference store's per-frame cost: a frame that changes three stored values
// and commits, a read of a present key, and opening a store (check and backup).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {
namespace fs = std::filesystem;

// A temp folder holding a store with about as many keys as the game uses.
struct BenchFolder {
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "busline-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        engine::Log::setStderr(false);
        engine::PrefStore prefs(path);
        for (int i = 0; i < 24; ++i) prefs.setInt("Key" + std::to_string(i), i);
        prefs.setInt("UserCash", 1000);
        prefs.setString("GameId", "busline");
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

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
