// A rendered frame of the free city ("CityStuntMode") at 1280 x 720 on the
// GL renderer, by day, at night with every lamp, headlight and flare lit, and
// in the rain. Needs a display; under Mesa's software rasteriser run it as
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_RenderCityNight
// Each iteration runs one engine frame and waits for the rasteriser (glFinish).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "objectives/LensFlayerHandlerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "state/GameConstants.h"

namespace {

void BM_FreeCityFrame(benchmark::State& state) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-night";
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.dataDir = BUSLINE_SOURCE_DATA;
    options.persistentDir = dir;
    engine::Runtime runtime(options);
    engine::Window window;
    engine::WindowOptions windowOptions;
    windowOptions.vsync = false;
    std::string error;
    auto gl = std::make_unique<engine::GlRenderer>();
    if (!window.open(windowOptions, error) || !gl->init(error)) {
        state.SkipWithError(("no GL window (run under xvfb-run): " + error).c_str());
        return;
    }
    auto* renderer = runtime.engine().system<engine::RenderSystem>();
    renderer->setBackend(std::move(gl));
    engine::Prefs::setInt("SelectedMode", 1);
    GameConstants::enviormentNo = static_cast<int>(state.range(0));
    if (!runtime.scenes().loadScene("CityStuntMode")) {
        state.SkipWithError("scene did not load");
        return;
    }
    runtime.runFrames(90, 1.0 / 60);  // past the briefing; the police car comes into view
    int lit = 0, flares = 0;
    if (state.range(0) == 3) {
        // every flare on at once, the light bars held still
        for (auto* bar : runtime.engine().findAll<LensFlayerHandlerScript>()) bar->setEnabled(false);
        for (auto* flare : runtime.engine().findAll<engine::LensFlare>()) flare->setEnabled(true);
    }
    for (auto* light : runtime.engine().findAll<engine::Light>()) lit += light->enabled();
    for (auto* flare : runtime.engine().findAll<engine::LensFlare>()) flares += flare->enabled();
    runtime.engine().runFrame(1.0 / 60);
    glFinish();
    for (auto _ : state) {
        runtime.engine().runFrame(1.0 / 60);
        glFinish();
    }
    const engine::FrameStats& stats = renderer->lastStats();
    state.counters["lights"] = lit;
    state.counters["flares"] = flares;
    state.counters["visible"] = stats.visibleObjects;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    renderer->setBackend(nullptr);
    GameConstants::enviormentNo = 1;
}
// 1 day, 3 night, 4 rain
BENCHMARK(BM_FreeCityFrame)->Arg(1)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
