// One engine frame with many active behaviours: the dispatch cost per behaviour.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    float sum = 0;
    void onUpdate() override { sum += engine::Time::frameTime(); }
    void onPhysicsStep() override { sum += 1; }
};

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
    engine::Log::setStderr(false);
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::Object::create("T" + std::to_string(i))->addComponent<Ticker>();
    engine.runFrame(0.02);
    for (auto _ : state) engine.runFrame(0.02);  // one physics step and one update each
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
