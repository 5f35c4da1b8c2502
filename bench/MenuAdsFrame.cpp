// A menu frame with its ads up, headless (prefabs/ads/menu_ads.json): the
// house banner, a rotating cross-promotion icon (from the icon cache) and the
// news feed, against the same frame with none of them.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include <stdlib.h>

#include <filesystem>

#include "ads/QuillonAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/files/Paths.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Image.h"

namespace {
namespace fs = std::filesystem;

void BM_MenuFrameWithBannerIconAndFeed(benchmark::State& state) {
    BenchFolder folder;
    engine::RuntimeOptions options;
    options.persistentDir = folder.path;
    engine::Runtime runtime(options);
    engine::Paths::setPersistentDir(folder.path.string());
    // Two promoted games, both already in the icon cache: no network in the loop.
    const fs::path icons = engine::Paths::dataDir() + "/streaming/icons";
    for (const char* id : {"com.example.citycoach", "com.example.truckroute"}) {
        fs::copy_file(icons / (std::string(id) + ".png"), folder.path / (std::string(id) + ".png"));
        ArvestaAdSdk::QuillonAds::arrpackages.push_back(std::string("https://ads.invalid/icons/") + id + ".png");
    }
    runtime.scenes().loadSceneFile(fs::path(BUSLINE_BENCH_DIR) / "MenuAdsScene.json");
    engine::Object* ads = runtime.engine().activeScene().rootNamed("MenuAds");
    runtime.runFrames(2);  // the facade has started (and hidden the banner)
    if (state.range(0)) ads->setActive(true);
    runtime.runFrames(10);
    if (state.range(0) && !engine::DesktopAds::installed()->banner()) state.SkipWithError("no banner");
    if (state.range(0) && !ads->descendant("PromoIcon/Icon")->component<engine::Image>()->sprite())
        state.SkipWithError("no icon");
    for (auto _ : state) runtime.runFrames(1);
    ArvestaAdSdk::QuillonAds::resetState();
}
BENCHMARK(BM_MenuFrameWithBannerIconAndFeed)->ArgName("adsUp")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
