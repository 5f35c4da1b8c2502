// Whole rendered frames of the game's own scenes at 1280 x 720 on the GL
// renderer: a level of "MYgameplay" (mode 2, level 1, bus 1, driving with the
// throttle held) and the free city "CityStuntMode". Each iteration runs one
// engine frame of 1/60 s and waits for the rasteriser (glFinish); the
// counters give the median and 90th percentile frame in ms. Under Mesa's
// software rasteriser, pick its threads:
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_RenderLevel
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"

namespace {

struct Game {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    std::string error;
    bool ready = false;

    Game() {
        engine::Log::setStderr(false);
        auto dir = std::filesystem::temp_directory_path() / "busline-bench-render-level";
        std::filesystem::remove_all(dir);
        engine::RuntimeOptions options;
        options.persistentDir = dir;
        runtime = std::make_unique<engine::Runtime>(options);
        // BUSLINE_SETTING_RENDER_QUALITY=low|medium|high|ultra picks the quality.
        engine::RenderQuality::setLevel(engine::RenderQuality::settingLevel());
        window = std::make_unique<engine::Window>();
        engine::WindowOptions windowOptions;
        windowOptions.vsync = false;
        if (!window->open(windowOptions, error)) return;
        auto gl = std::make_unique<engine::GlRenderer>();
        if (!gl->init(error)) return;
        runtime->engine().system<engine::RenderSystem>()->setBackend(std::move(gl));
        ready = true;
    }
    ~Game() {
        if (auto* r = runtime->engine().system<engine::RenderSystem>()) r->setBackend(nullptr);
        runtime.reset();
    }
};

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Game& game() {
    static Game* g = new Game;
    return *g;
}

void renderScene(benchmark::State& state, const char* scene, int mode) {
    Game& g = game();
    if (!g.ready) {
        state.SkipWithError(("no GL window (run under xvfb-run): " + g.error).c_str());
        return;
    }
    engine::Prefs::setInt("SelectedMode", mode);
    engine::Prefs::setInt("CurrentLevel", 0);
    engine::Prefs::setInt("SelectedBus", 1);
    if (!g.runtime->scenes().loadScene(scene)) {
        state.SkipWithError("scene did not load");
        return;
    }
    engine::Engine& engine = g.runtime->engine();
    glm::ivec2 size = g.window->drawableSize();
    engine::Screen::setSize(size.x, size.y);
    g.runtime->runFrames(30);  // past the briefing, everything uploaded
    engine::Input::current().queue(engine::InputEvent::keyDown(engine::Keys::Up));
    glFinish();
    std::vector<double> ms;
    double cpuStart = processCpuMs();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60);
        glFinish();
        g.window->swap();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // All threads' CPU per frame (llvmpipe's included): steadier than wall time on a busy host.
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / static_cast<double>(ms.size());
    engine::Input::current().queue(engine::InputEvent::keyUp(engine::Keys::Up));
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    const engine::FrameStats& stats = engine.system<engine::RenderSystem>()->lastStats();
    state.counters["visible"] = stats.visibleObjects;
    state.counters["occluded"] = stats.occludedObjects;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

void BM_LevelFrame(benchmark::State& state) { renderScene(state, "MYgameplay", 2); }
void BM_FreeCityFrame(benchmark::State& state) { renderScene(state, "CityStuntMode", 1); }
// 5 s of frames; BUSLINE_BENCH_FRAMES=N runs exactly N instead (to take the
// CPU time of a number of frames with `perf stat`, runs of two lengths
// differenced, which a busy host disturbs less than the wall time).
void frames(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("BUSLINE_BENCH_FRAMES"))
        b->Iterations(std::max(1, std::atoi(n)));
    else
        b->MinTime(5);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(frames);
BENCHMARK(BM_FreeCityFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(frames);

}  // namespace
