// What one physics step of a city block costs: the bus prefab driving round,
// 30 traffic cars (kinematic bodies with a trigger volume each, moved by code
// along the streets every step) and 500 static colliders (buildings, kerbs
// and 20 stop volumes). Measured as the physics system's step alone and as a
// whole engine frame holding one step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/ScriptedDriver.h"

namespace {

constexpr float dt = engine::Time::physicsStep;
constexpr float kBlock = 24.f;  // metres from one street to the next

struct CityBlock {
    engine::Runtime runtime;
    std::vector<engine::Object*> cars;
    float time = 0;

    static engine::RuntimeOptions options() {
        engine::Log::setStderr(false);
        engine::RuntimeOptions o;
        o.dataDir = BUSLINE_SOURCE_DATA_DIR;
        return o;
    }

    CityBlock() : runtime(options()) {
        engine::Object* ground = engine::Object::create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({600, 1, 600});

        // 480 buildings and kerbs between the streets, round a plaza of 4 × 4
        // blocks where the bus drives its circle, and 19 stop volumes.
        int made = 0;
        for (int gx = -10; gx < 10; ++gx)
            for (int gz = -13; gz < 12; ++gz) {
                if (made == 480 || (gx >= -2 && gx < 2 && gz >= -2 && gz < 2)) continue;
                engine::Object* house = engine::Object::create("House");
                house->transform().setPosition(
                    {gx * kBlock + kBlock / 2, 6, gz * kBlock + kBlock / 2});
                house->addComponent<engine::BoxCollider>()->setSize({14, 12, 14});
                ++made;
            }
        for (int i = 0; i < 19; ++i) {
            engine::Object* stop = engine::Object::create("Stop");
            stop->setTag("stop");
            stop->transform().setPosition({(i - 9) * kBlock, 1, 4 * kBlock});
            auto* zone = stop->addComponent<engine::BoxCollider>();
            zone->setSize({6, 2, 6});
            zone->setTrigger(true);
        }

        engine::Object* bus = runtime.scenes().instantiatePrefab("prefabs/bus.json");
        bus->transform().setPosition({-28, 0, 0});
        auto* driver = bus->addComponent<engine::ScriptedDriver>();
        driver->durations = {1e9f};
        driver->cruiseSpeed = {12};
        driver->steering = {0.6f};

        for (int i = 0; i < 30; ++i) {
            engine::Object* car = engine::Object::create("Traffic");
            car->setTag("trafficstop");
            auto* body = car->addComponent<engine::RigidBody>();
            body->isKinematic = true;
            car->addComponent<engine::BoxCollider>()->setSize({1.8f, 1.5f, 4.4f});
            engine::Object* volume = engine::Object::create("StopVolume", car);
            volume->transform().setLocalPosition({0, 0.75f, 6});
            auto* zone = volume->addComponent<engine::BoxCollider>();
            zone->setSize({4, 2, 6});
            zone->setTrigger(true);
            cars.push_back(car);
        }
        moveCars();
        runtime.runFrames(50, dt);
    }

    // Each car drives its own street at 10 m/s, away from the plaza, wrapping
    // round at the block's edge.
    void moveCars() {
        time += dt;
        for (size_t i = 0; i < cars.size(); ++i) {
            int k = static_cast<int>(i % 14) - 7;
            float street = static_cast<float>(k < 0 ? k - 2 : k + 3) * kBlock;
            float along = std::fmod(time * 10.f + 37.f * static_cast<float>(i), 400.f) - 200.f;
            glm::vec3 p =
                i < 15 ? glm::vec3(street, 0.75f, along) : glm::vec3(along, 0.75f, street);
            glm::quat heading = engine::Transform::eulerToQuat({0, i < 15 ? 0.f : 90.f, 0});
            cars[i]->transform().setPose(p, heading);
        }
    }
};

void PhysicsStepOfACityBlock(benchmark::State& state) {
    CityBlock city;
    engine::PhysicsSystem* physics = engine::PhysicsSystem::current();
    for (auto _ : state) {
        city.moveCars();
        physics->physicsStep(dt);
    }
    state.counters["colliders"] = static_cast<double>(physics->colliderCount());
    state.counters["overlaps"] = static_cast<double>(physics->overlapCount());
}
BENCHMARK(PhysicsStepOfACityBlock)->Unit(benchmark::kMicrosecond);

void FrameWithOnePhysicsStep(benchmark::State& state) {
    CityBlock city;
    for (auto _ : state) {
        city.moveCars();
        city.runtime.engine().runFrame(dt);
    }
}
BENCHMARK(FrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
