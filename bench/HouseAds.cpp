// The desktop house ads' cost: a whole headless frame with nothing shown,
// with the banner up, and with a rewarded video counting down (the overlay
// mirrored and the UI draw list built each frame); one analytics event
// appended to the local log.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include <stdlib.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/LocalAnalytics.h"

namespace {
namespace fs = std::filesystem;

enum Shown { Nothing, Banner, Rewarded };

void BM_FrameWithHouseAds(benchmark::State& state) {
    BenchFolder folder;
    engine::RuntimeOptions options;
    options.persistentDir = folder.path;
    engine::Runtime runtime(options);
    engine::DesktopAds* ads = engine::DesktopAds::installed();
    if (state.range(0) == Banner) ads->showBanner(0);
    runtime.runFrames(2);
    for (auto _ : state) {
        if (state.range(0) == Rewarded && !ads->rewarded()) ads->showRewardedVideo(0);
        runtime.runFrames(1);
    }
}
BENCHMARK(BM_FrameWithHouseAds)
    ->ArgName("shown")
    ->Arg(Nothing)
    ->Arg(Banner)
    ->Arg(Rewarded)
    ->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEventAppended(benchmark::State& state) {
    BenchFolder folder;
    engine::LocalAnalytics analytics(folder.path.string());
    for (auto _ : state) analytics.designEvent("level_complete_new3_mode_number_2");
}
BENCHMARK(BM_AnalyticsEventAppended)->Unit(benchmark::kMicrosecond);

}  // namespace
