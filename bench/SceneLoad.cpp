// Reading, checking and building a 5,000-object scene file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Registry.h"
#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

// A component with a few fields and a reference, as scene objects carry.
class Door : public engine::Behaviour {
public:
    std::string label;
    float width = 1;
    engine::Ref<engine::Object> house;
    static void describe(engine::TypeBuilder<Door>& t) {
        t.field("label", &Door::label);
        t.field("width", &Door::width);
        t.field("house", &Door::house);
    }
};
BUSLINE_COMPONENT(Door)

std::filesystem::path writeScene(int objects) {
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-scene";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << R"({ "scenes": ["Town"] })";
    std::ofstream out(dir / "scenes" / "Town.json");
    out << R"({ "name": "Town", "objects": [)";
    // Blocks of 10 houses, each house a root with a child carrying a component.
    for (int i = 0; i < objects / 2; ++i) {
        out << (i ? "," : "") << R"({ "name": "House)" << i << R"(", "position": [)" << i % 50 << ", 0, " << i / 50
            << R"(], "children": [ { "name": "Door", "components": [ { "type": "Door", "label": "d", "width": 1.5, "house": "/House)"
            << i << R"(" } ] } ] })";
    }
    out << "] }";
    return dir;
}

void BM_LoadSceneFile(benchmark::State& state) {
    engine::Log::setStderr(false);
    auto dir = writeScene(static_cast<int>(state.range(0)));
    engine::RuntimeOptions options;
    options.dataDir = dir;
    options.persistentDir = dir / "save";
    engine::Runtime runtime(options);
    for (auto _ : state) {
        if (!runtime.scenes().loadScene("Town")) state.SkipWithError("scene did not load");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSceneFile)->Arg(5000)->Unit(benchmark::kMillisecond);

// The shipped level scene, its prefabs and level files read at each load.
// BUSLINE_BENCH_DATA names another data folder, to compare two versions.
void BM_LoadLevelScene(benchmark::State& state) {
    engine::Log::setStderr(false);
    const char* other = std::getenv("BUSLINE_BENCH_DATA");
    engine::RuntimeOptions options;
    options.dataDir = other ? std::filesystem::path(other) : std::filesystem::path(BUSLINE_SOURCE_DATA);
    options.persistentDir = std::filesystem::temp_directory_path() / "busline-bench-level-save";
    engine::Runtime runtime(options);
    for (auto _ : state) {
        if (!runtime.scenes().loadScene("MYgameplay")) state.SkipWithError("scene did not load");
    }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
