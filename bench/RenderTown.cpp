// Frame time of a town of 2,000 objects at 1280 x 720 on the GL renderer,
// with the draw-call count. Needs a display; under Mesa's software
// rasteriser run it as
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_RenderTown
// Each iteration runs one engine frame (culling, batching, drawing) and waits
// for the rasteriser to finish (glFinish), so the time is the whole frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"

using engine::BuiltinMesh;
using engine::Object;

namespace {

// Number of mesh renderers made by part(). buildTown stops on it and runFrames reports it as
// "objects"; lights, glows and the camera are not counted.
int g_objects = 0;

// Makes one coloured mesh renderer under parent, with position and scale local to it. Every call
// adds one to g_objects, so callers that make several parts in a row have to check the count
// between them.
engine::MeshRenderer* part(Object* parent, BuiltinMesh mesh, glm::vec3 at, glm::vec3 scale,
                           const char* color, const char* texture = "") {
    Object* o = Object::create("Part", parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(scale);
    auto* r = o->addComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    // The result is dereferenced at once, so color has to be a string that fromHex can parse.
    r->color = *engine::Color::fromHex(color);
    r->texture = texture;
    if (*texture) {
        r->uvMode = engine::UvMode::Box;
        r->textureScale = {1 / 12.f, 1 / 12.f};
    }
    ++g_objects;
    return r;
}

// A grid of blocks: each block holds buildings with roofs, street trees,
// lamps and parked cars, until there are exactly `count` mesh renderers.
void buildTown(int count) {
    // The fixed seed gives the same town on every run, so timings can be compared. The modulo
    // keeps this portable: the standard fixes mt19937's output but not that of
    // uniform_int_distribution. All picks share one sequence, so an added or removed pick changes
    // every later height and colour.
    std::mt19937 random(11);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* walls[] = {"#efe3c8", "#d98b62", "#c9cfd6", "#e8d09b", "#a9c1d4", "#c96e57"};
    Object* town = Object::create("Town");
    auto* settings = Object::create("Settings")->addComponent<engine::RenderSettings>();
    settings->fogStart = 60;
    settings->fogEnd = 320;
    auto* sun = Object::create("Sun")->addComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->transform().setEulerAngles({38, -40, 0});
    part(town, BuiltinMesh::Box, {0, -0.05f, 0}, {800, 0.1f, 800}, "#56803f", "builtin:grass");
    g_objects = 1;
    const float block = 40;
    // Only the count ends this loop; each block adds at least one part. A full block holds 22: 8
    // for buildings, 8 for trees, 4 for lamps and 2 cars. For 2,000, the ground and 90 full blocks
    // make 1,981, and the 91st block stops after 19, with its second lamp post left without a
    // head.
    for (int gz = -5; g_objects < count; ++gz)
        for (int gx = -5; gx <= 5 && g_objects < count; ++gx) {
            glm::vec3 origin(gx * block, 0, gz * block);
            for (int i = 0; i < 4 && g_objects < count; ++i) {
                // Heights run from 3 * 3 + 0.4 = 9.4 to 3 * 8 + 0.4 = 24.4.
                float h = 3.f * static_cast<float>(3 + pick(6)) + 0.4f;
                // The low bit of i picks the x side and the next bit the z side, so i = 2 gives
                // (-8, 8). Half the height as y stands the box on the ground.
                glm::vec3 at = origin + glm::vec3(i % 2 ? 8 : -8, h / 2, i / 2 ? 8 : -8);
                part(town, BuiltinMesh::Box, at, {12, h, 12}, walls[pick(6)], "builtin:windows");
                // The loop condition was tested before the walls were added, so the roof needs its
                // own test to keep the count exact. Its centre is half the wall height plus half
                // its own thickness above the wall's centre: with h = 9.4, at 4.7 + 4.7 + 0.25 =
                // 9.65.
                if (g_objects < count)
                    part(town, BuiltinMesh::Box, at + glm::vec3(0, h / 2 + 0.25f, 0),
                         {12.4f, 0.5f, 12.4f}, "#5d6166");
            }
            for (int i = 0; i < 4 && g_objects < count; ++i) {
                glm::vec3 at = origin + glm::vec3(-17 + 11 * i, 0, -17);
                part(town, BuiltinMesh::Cylinder, at + glm::vec3(0, 1.6f, 0), {0.3f, 3.2f, 0.3f},
                     "#6b4a2f");
                if (g_objects < count)
                    part(town, BuiltinMesh::Sphere, at + glm::vec3(0, 4.4f, 0), {3.2f, 3, 3.2f},
                         "#3f7a35");
            }
            for (int i = 0; i < 2 && g_objects < count; ++i) {
                glm::vec3 at = origin + glm::vec3(-18 + 36 * i, 0, 18);
                part(town, BuiltinMesh::Cylinder, at + glm::vec3(0, 3, 0), {0.18f, 6, 0.18f},
                     "#3b4046");
                if (g_objects < count) {
                    part(town, BuiltinMesh::Box, at + glm::vec3(0, 5.8f, 0), {0.6f, 0.16f, 0.34f},
                         "#2c3035");
                    // The glow comes with the lamp head and has no mesh renderer, so it leaves
                    // g_objects alone.
                    Object* glow = Object::create("Glow", town);
                    glow->transform().setPosition(at + glm::vec3(0, 5.6f, 0));
                    glow->addComponent<engine::Light>()->range = 13;
                    glow->addComponent<engine::LensFlare>()->brightness = 0.7f;
                }
            }
            for (int i = 0; i < 2 && g_objects < count; ++i)
                part(town, BuiltinMesh::Box, origin + glm::vec3(-5 + 10 * i, 0.7f, 19),
                     {1.8f, 0.7f, 4.3f}, walls[pick(6)]);
        }
}

struct Fixture {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Window> window;
    // Set last in the constructor, so null means that setup failed and error tells why.
    engine::Camera* camera = nullptr;
    std::string error;

    Fixture() {
        engine::Log::setStderr(false);
        runtime = std::make_unique<engine::Runtime>();
        window = std::make_unique<engine::Window>();
        engine::WindowOptions options;
        // With vsync on, a frame could wait for the display and the time would show the refresh
        // rate instead of the work.
        options.vsync = false;
        if (!window->open(options, error)) return;
        // GL calls need a current context, so the renderer is set up only after the window has
        // opened.
        auto gl = std::make_unique<engine::GlRenderer>();
        if (!gl->init(error)) return;
        runtime->engine().system<engine::RenderSystem>()->setBackend(std::move(gl));
        buildTown(2000);
        camera = Object::create("Camera")->addComponent<engine::Camera>();
        camera->isMain = true;
        // Seen from BM_TownFromAbove's camera, the last row of blocks at z = 120 is 480 away along
        // z and 260 below, about 546 in all. A much shorter clip distance would cut blocks out of
        // that view.
        camera->farClip = 600;
    }
    // The backend goes first, while the window and its GL context still exist; then the runtime,
    // before the window member is destroyed.
    ~Fixture() {
        if (auto* r = runtime->engine().system<engine::RenderSystem>()) r->setBackend(nullptr);
        runtime.reset();
    }
};

// Built on first use and shared by both benchmarks, so the town is made once. The pointer is never
// deleted, which keeps GL and engine teardown out of static destruction at exit.
Fixture& fixture() {
    static Fixture* f = new Fixture;
    return *f;
}

void runFrames(benchmark::State& state, glm::vec3 position, glm::vec3 angles) {
    Fixture& f = fixture();
    if (!f.camera) {
        state.SkipWithError(("no GL window (run under xvfb-run): " + f.error).c_str());
        return;
    }
    f.camera->transform().setPosition(position);
    f.camera->transform().setEulerAngles(angles);
    engine::Engine& engine = f.runtime->engine();
    engine.runFrame(1.0 / 60);  // uploads meshes and textures outside the timing
    // Drains the warm-up frame's GL work, which would otherwise be charged to the first timed
    // iteration.
    glFinish();
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        glFinish();
    }
    // These figures describe the last frame only; they stand for the whole run because the camera
    // stays still during the loop.
    const engine::FrameStats& stats = engine.system<engine::RenderSystem>()->lastStats();
    state.counters["objects"] = g_objects;
    state.counters["visible"] = stats.visibleObjects;
    state.counters["batches"] = stats.batches;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    // Records which renderer drew the frames, so software and hardware results are not mixed up.
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// What a driver sees: down a street at eye height, most of the town culled or fogged.
void BM_TownStreetView(benchmark::State& state) {
    runFrames(state, {-20, 3, -215}, {4, 0, 0});
}
// Everything in view from above: no culling helps.
void BM_TownFromAbove(benchmark::State& state) {
    runFrames(state, {0, 260, -360}, {40, 0, 0});
}

BENCHMARK(BM_TownStreetView)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TownFromAbove)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
