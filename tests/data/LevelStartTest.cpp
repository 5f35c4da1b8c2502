// Every level's start pose, for every bus of the garage, stands on a
// drivable collider and clear of everything solid: each wheel finds a static,
// solid, upward-facing surface (a road or a course deck) within the reach of
// its suspension, and the bus's body, with a margin around it, reaches into
// no collider (a building, a lamp, a parked car, a cone).
#include <gtest/gtest.h>

#include <cmath>

#include "ShippedData.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"

namespace {

using engine::Object;

// The steepest surface a start may stand on, and the room kept free around the bus.
const float kMaxSlopeDegrees = 30.f;
const glm::vec3 kMargin(0.3f, 0.1f, 0.3f);

struct BusShape {
    std::string name;
    std::vector<glm::vec3> wheels;  // wheel centres in the bus's space
    float reach = 0;                // from a wheel's centre down to the lowest ground it reaches
    glm::vec3 bodyCenter{0.f}, bodySize{0.f};
};

std::vector<BusShape> garage(Object& cars) {
    std::vector<BusShape> out;
    for (size_t i = 0; i < cars.childCount(); ++i) {
        Object& bus = *cars.child(i);
        auto* vehicle = bus.component<engine::VehicleController>();
        auto* body = bus.component<engine::BoxCollider>();
        if (!vehicle || !body) continue;
        out.push_back({bus.name(), vehicle->wheelPositions,
                       vehicle->wheelRadius + vehicle->suspensionRestLength + vehicle->suspensionTravel,
                       body->center(), body->size()});
    }
    return out;
}

std::string where(const engine::Collider& c) { return c.object().path(); }

TEST(data, level_starts_stand_on_a_drivable_collider_clear_of_buildings) {
    testsupport::ShippedData shipped(testsupport::sourceData());
    ASSERT_FALSE(shipped.levels().empty());
    const float minUp = std::cos(glm::radians(kMaxSlopeDegrees));
    for (const auto& level : shipped.levels()) {
        SCOPED_TRACE(level.name());
        ASSERT_FALSE(level.start.empty()) << "the scene has no start pose for it";
        testsupport::TestWorld world;
        testsupport::ShippedData::choose(level);
        ASSERT_TRUE(world.scenes().loadScene(level.scene));
        Object* cars = world.engine().findByTag("Cars");
        ASSERT_TRUE(cars);
        std::vector<BusShape> buses = garage(*cars);
        ASSERT_FALSE(buses.empty());
        cars->setActive(false);  // the world without the buses
        Object* start = world.engine().findPath(level.start);
        ASSERT_TRUE(start);
        const glm::vec3 at = start->transform().position();
        const glm::quat turn = start->transform().rotation();

        for (const BusShape& bus : buses) {
            for (size_t w = 0; w < bus.wheels.size(); ++w) {
                glm::vec3 wheel = at + turn * bus.wheels[w];
                auto hit = engine::Physics::raycast(wheel, {0, -1, 0}, bus.reach + 0.25f);
                if (!hit) {
                    ADD_FAILURE() << bus.name << " wheel " << w << " at " << wheel.x << ", " << wheel.y << ", "
                                  << wheel.z << ": no ground within " << bus.reach << " m below";
                    continue;
                }
                EXPECT_FALSE(hit->collider->attachedRigidBody())
                    << bus.name << " wheel " << w << " stands on a moving body " << where(*hit->collider);
                EXPECT_GE(hit->normal.y, minUp)
                    << bus.name << " wheel " << w << " stands on " << where(*hit->collider) << ", too steep";
            }
            glm::vec3 center = at + turn * bus.bodyCenter;
            for (engine::Collider* in : engine::Physics::overlapBox(center, bus.bodySize * 0.5f + kMargin, turn))
                ADD_FAILURE() << bus.name << " at the start reaches into " << where(*in);
        }
    }
}

}  // namespace
