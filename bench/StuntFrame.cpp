// One headless frame of the busiest stunt course (mode 4's last level, its
// bus standing at the start) with twenty loose barriers tumbling on its
// finish pad: updates, physics and the UI pass, no rendering. A barrier that
// has come to rest is kicked up again, so all twenty keep moving.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"

namespace {

void BM_StuntFrameTwentyLooseBarriers(benchmark::State& state) {
    engine::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "busline-bench-stunt";
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions options;
    options.persistentDir = dir;
    engine::Runtime runtime(options);
    engine::Prefs::setInt("SelectedMode", 4);
    engine::Prefs::setInt("CurrentLevel_2", 20);
    if (!runtime.scenes().loadScene("MYgameplay")) state.SkipWithError("scene did not load");
    runtime.runFrames(60);  // past the briefing
    engine::Object* pad = runtime.engine().find("FinishPad");
    if (!pad) {
        state.SkipWithError("no finish pad");
        return;
    }
    glm::vec3 centre = pad->transform().position() + glm::vec3(-12, 0, 38);
    std::vector<engine::RigidBody*> barriers;
    for (int i = 0; i < 20; ++i) {
        engine::Object* barrier = runtime.scenes().instantiatePrefab("prefabs/stunt/barrier.json");
        barrier->transform().setPosition(centre + glm::vec3((i % 5) * 4 - 8, 0, (i / 5) * 4 - 6));
        auto* body = barrier->component<engine::RigidBody>();
        body->setKinematic(false);
        barrier->setTag("Untagged");
        barrier->child(0)->setTag("Untagged");
        barriers.push_back(body);
    }
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < barriers.size(); ++i)
            if (glm::length(barriers[i]->velocity()) < 0.5f)
                barriers[i]->addForce({(frame + i) % 3 - 1.f, 4, 1}, engine::ForceMode::VelocityChange);
        runtime.runFrames(1, 1.0 / 60);
        ++frame;
    }
}
BENCHMARK(BM_StuntFrameTwentyLooseBarriers)->Unit(benchmark::kMicrosecond);

}  // namespace
