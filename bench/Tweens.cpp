// What tweens and path followers cost: one frame of 1,000 running tweens
// (every ease curve, scale, position and rotation), and one physics step of
// 100 path followers driving round a city block.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/waypoint/PathFollower.h"

namespace {

void AdvanceRunningTweens(benchmark::State& state) {
    engine::Engine engine;
    auto& tweens = engine.addSystem(std::make_unique<engine::TweenSystem>());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Object* button = engine::Object::create("Button" + std::to_string(i));
        // Ping-pong so that none of them ends while the benchmark runs.
        const engine::TweenOptions options{
            .x = 1.2f,
            .y = 1.2f,
            .time = 0.5f + 0.001f * i,
            .ease = static_cast<engine::EaseType>(i % engine::easeTypeCount),
            .loop = engine::TweenLoop::PingPong,
            .local = true};
        switch (i % 3) {
            case 0:
                engine::Tween::scaleTo(button, options);
                break;
            case 1:
                engine::Tween::moveTo(button, options);
                break;
            default:
                engine::Tween::rotateTo(button, options);
                break;
        }
    }
    tweens.advance(0.016f, 0.016f);  // past the start: every tween is running
    for (auto _ : state) tweens.advance(0.016f, 0.016f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AdvanceRunningTweens)->Arg(1000);

void PathFollowersPhysicsStep(benchmark::State& state) {
    engine::Engine engine;
    // A 200 m by 120 m block with rounded corners: 12 waypoints.
    engine::Object* block = engine::Object::create("Block");
    const glm::vec3 corners[] = {{0, 0, 0},     {95, 0, 0},     {100, 0, 5}, {100, 0, 55},
                                 {95, 0, 60},   {5, 0, 60},     {0, 0, 55},  {0, 0, 5},
                                 {50, 0, 0.5f}, {50, 0, 59.5f}, {0, 0, 30},  {100, 0, 30}};
    const int order[] = {0, 8, 1, 2, 11, 3, 4, 9, 5, 6, 10, 7};
    for (int k : order) engine::Object::create("W", block)->transform().setPosition(corners[k]);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Object* car = engine::Object::create("Car" + std::to_string(i));
        car->setActive(false);
        auto* follower = car->addComponent<engine::PathFollower>();
        follower->path = block;
        follower->speed = 8 + 0.05f * i;
        follower->loop = engine::PathLoop::Loop;
        follower->startIndex = i % 12;
        follower->turnSpeed = i % 2 ? 180.f : 0.f;
        car->setActive(true);
    }
    engine.runFrame(engine::Time::physicsStep);  // first steps out of the way
    for (auto _ : state) engine.runFrame(engine::Time::physicsStep);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PathFollowersPhysicsStep)->Arg(100);

}  // namespace
