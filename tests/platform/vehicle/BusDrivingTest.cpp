// The bus prefab on a flat road: it reaches speed, brakes to a stop,
// reverses with a negative speed, corners at city speed without tipping or
// sliding, skids with full lock and the handbrake, resets upright, and
// ignores inputs while it does not take them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ScriptedDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::VehicleController;

namespace {

constexpr float dt = engine::Time::physicsStep;

class BusTest : public testing::Test {
protected:
    void SetUp() override {
        Object* road = Object::create("Road");
        road->transform().setPosition({0, -0.5f, 0});
        road->addComponent<engine::BoxCollider>()->setSize({2000, 1, 2000});
        bus = world.scenes().instantiatePrefab("prefabs/bus.json");
        ASSERT_NE(bus, nullptr);
        vehicle = bus->component<VehicleController>();
        body = bus->component<engine::RigidBody>();
        run(1.f, [](VehicleController&) {});  // settle on the suspension
    }

    // Runs physics steps for up to `seconds`, calling `each` before every
    // step; stops early when `each` returns true. Returns the time run.
    float runUntil(float seconds, const std::function<bool(VehicleController&)>& each) {
        float t = 0;
        while (t < seconds - 1e-6f) {
            bool done = each(*vehicle);
            world.frames(1, dt);
            t += dt;
            if (done) break;
        }
        return t;
    }
    float run(float seconds, const std::function<void(VehicleController&)>& each) {
        return runUntil(seconds, [&](VehicleController& v) {
            each(v);
            return false;
        });
    }
    // Holds a forward speed with throttle and brake, steering as given.
    static void cruise(VehicleController& v, float speed, float steering = 0) {
        float error = speed - v.forwardSpeed();
        v.setInputs(steering, std::clamp(error, 0.f, 1.f), error < -0.5f ? 0.5f : 0.f, 0);
    }
    float roll() const { return std::abs(engine::ScriptedDriver::rollOf(bus->transform())); }
    float yaw() const {
        glm::vec3 f = bus->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    float lateralSpeed() const { return glm::dot(body->velocity(), bus->transform().right()); }

    testsupport::TestWorld world;
    Object* bus = nullptr;
    VehicleController* vehicle = nullptr;
    engine::RigidBody* body = nullptr;
};

TEST_F(BusTest, ReachesTwentyMetresPerSecondInUnderFifteenSeconds) {
    float t = runUntil(20, [](VehicleController& v) {
        v.setInputs(0, 1, 0, 0);
        return v.forwardSpeed() >= 20;
    });
    EXPECT_LT(t, 15.f);
    EXPECT_GT(t, 6.f);  // a bus, not a sports car
    run(20, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    EXPECT_LT(vehicle->forwardSpeed(), vehicle->maxSpeed + 0.5f);
    EXPECT_NEAR(bus->transform().position().x, 0.f, 0.5f);  // and it ran straight
}

TEST_F(BusTest, BrakesFromFifteenToAStopInUnderFourSeconds) {
    runUntil(20, [](VehicleController& v) {
        v.setInputs(0, 1, 0, 0);
        return v.forwardSpeed() >= 15;
    });
    ASSERT_GE(vehicle->forwardSpeed(), 15.f);
    float t = runUntil(10, [](VehicleController& v) {
        v.setInputs(0, 0, 1, 0);
        return v.forwardSpeed() < 0.05f;
    });
    EXPECT_LT(t, 4.f);
    run(1, [](VehicleController& v) { v.setInputs(0, 0, 1, 0); });
    EXPECT_NEAR(vehicle->forwardSpeed(), 0.f, 0.05f);
    EXPECT_LT(roll(), 2.f);
}

TEST_F(BusTest, ReportsTheSignOfItsSpeedBothWays) {
    run(3, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    EXPECT_GT(vehicle->forwardSpeed(), 3.f);
    EXPECT_GT(bus->transform().position().z, 3.f);
    run(6, [](VehicleController& v) { v.setInputs(0, 0, 1, 0); });
    float z = bus->transform().position().z;
    run(8, [](VehicleController& v) { v.setInputs(0, -1, 0, 0); });
    EXPECT_LT(vehicle->forwardSpeed(), -3.f);
    EXPECT_GT(vehicle->forwardSpeed(), -vehicle->maxReverseSpeed - 0.5f);
    EXPECT_LT(bus->transform().position().z, z - 10.f);
    // Turned round, forward is still the bus's own +z: speed stays positive driving forward.
    bus->transform().setPose(bus->transform().position(), engine::Transform::eulerToQuat({0, 180, 0}));
    body->setVelocity(glm::vec3(0.f));
    run(3, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    EXPECT_GT(vehicle->forwardSpeed(), 3.f);
    EXPECT_LT(body->velocity().z, -3.f);
}

TEST_F(BusTest, TurnsANinetyDegreeCornerAtEightMetresPerSecond) {
    runUntil(15, [](VehicleController& v) {
        cruise(v, 8);
        return v.forwardSpeed() >= 7.9f;
    });
    run(3, [](VehicleController& v) { cruise(v, 8); });
    glm::vec3 start = bus->transform().position();
    float worstRoll = 0, worstSlide = 0;
    int fewestWheels = 4;
    float t = runUntil(15, [&](VehicleController& v) {
        cruise(v, 8, 1);
        worstRoll = std::max(worstRoll, roll());
        worstSlide = std::max(worstSlide, std::abs(lateralSpeed()));
        fewestWheels = std::min(fewestWheels, v.wheelsOnGround());
        return yaw() >= 90;
    });
    ASSERT_GE(yaw(), 90.f) << "turned only " << yaw() << " degrees in " << t << " s";
    glm::vec3 moved = bus->transform().position() - start;
    EXPECT_GT(moved.x, 5.f);               // positive steering turns right
    EXPECT_LT(glm::length(moved), 40.f);   // a corner, not a sweeping bend
    EXPECT_LT(worstRoll, 10.f);
    EXPECT_LT(worstSlide, 1.5f);  // the tyres hold: little sideways speed
    EXPECT_EQ(fewestWheels, 4);
}

TEST_F(BusTest, SkidsWithFullLockAndTheHandbrake) {
    runUntil(20, [](VehicleController& v) {
        v.setInputs(0, 1, 0, 0);
        return v.forwardSpeed() >= 14;
    });
    float worstSlip = 0, worstRoll = 0;
    run(3, [&](VehicleController& v) {
        v.setInputs(-1, 0, 0, 1);
        glm::vec3 vel = body->velocity();
        if (glm::length(vel) > 2) {
            float along = glm::dot(vel, bus->transform().forward());
            worstSlip = std::max(worstSlip, glm::degrees(std::atan2(std::abs(lateralSpeed()), std::abs(along))));
        }
        worstRoll = std::max(worstRoll, roll());
    });
    EXPECT_GT(worstSlip, 20.f);  // the tail comes round
    EXPECT_LT(worstRoll, 30.f);  // without tipping over
    EXPECT_LT(yaw(), -30.f);     // to the left, as steered
    EXPECT_LT(glm::length(body->velocity()), 10.f);
}

TEST_F(BusTest, ResetPutsItUprightWhereItStandsWithoutMotion) {
    run(3, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    // Turn it over onto its roof, heading 40 degrees right.
    glm::vec3 at = bus->transform().position() + glm::vec3(0, 3, 0);
    bus->transform().setPose(at, engine::Transform::eulerToQuat({0, 40, 180}));
    run(3, [](VehicleController& v) { v.setInputs(0, 0, 0, 0); });
    ASSERT_GT(roll(), 45.f);
    glm::vec3 lying = bus->transform().position();

    vehicle->reset();
    EXPECT_EQ(body->velocity(), glm::vec3(0.f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.f));
    glm::vec3 placed = bus->transform().position();
    EXPECT_NEAR(placed.x, lying.x, 1e-4f);
    EXPECT_NEAR(placed.z, lying.z, 1e-4f);
    EXPECT_NEAR(yaw(), 40.f, 1.f);
    EXPECT_NEAR(bus->transform().up().y, 1.f, 1e-5f);

    run(2, [](VehicleController& v) { v.setInputs(0, 0, 0, 0); });
    EXPECT_LT(roll(), 1.f);
    EXPECT_NEAR(vehicle->forwardSpeed(), 0.f, 0.05f);
    EXPECT_NEAR(bus->transform().position().y, 0.f, 0.2f);  // resting on its wheels on the road
    EXPECT_EQ(vehicle->wheelsOnGround(), 4);
}

TEST_F(BusTest, ParkedKinematicKeepsItsBayPoseAndDrivesAgainOnRelease) {
    run(4, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    glm::vec3 bay(20, bus->transform().position().y, 40);
    glm::quat heading = engine::Transform::eulerToQuat({0, 90, 0});
    bus->transform().setPose(bay, heading);
    glm::quat parked = bus->transform().rotation();
    body->setKinematic(true);
    run(2, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    EXPECT_EQ(bus->transform().position(), bay);
    EXPECT_EQ(bus->transform().rotation(), parked);
    EXPECT_EQ(vehicle->wheelsOnGround(), 0);

    body->setKinematic(false);
    run(3, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    EXPECT_GT(vehicle->forwardSpeed(), 3.f);
    EXPECT_GT(bus->transform().position().x, bay.x + 3);  // heading +x now
    EXPECT_EQ(vehicle->wheelsOnGround(), 4);
}

TEST_F(BusTest, IgnoresInputsWhileNotTakingThem) {
    vehicle->takesInputs = false;
    run(3, [](VehicleController& v) { v.setInputs(1, 1, 0, 0); });
    EXPECT_NEAR(vehicle->forwardSpeed(), 0.f, 0.05f);
    vehicle->takesInputs = true;
    run(3, [](VehicleController& v) { v.setInputs(0, 1, 0, 0); });
    EXPECT_GT(vehicle->forwardSpeed(), 3.f);
}

TEST_F(BusTest, WheelObjectsFollowTheWheels) {
    Object* frontLeft = bus->childNamed("WheelFL");
    ASSERT_NE(frontLeft, nullptr);
    run(2, [](VehicleController& v) { v.setInputs(1, 1, 0, 0); });
    // Steered right and rolling: turned about the bus's up axis, below the wheel's rest point.
    glm::vec3 local = bus->transform().inverseTransformPoint(frontLeft->transform().position());
    EXPECT_NEAR(local.x, vehicle->wheelPositions[0].x, 1e-3f);
    EXPECT_NEAR(local.z, vehicle->wheelPositions[0].z, 1e-3f);
    EXPECT_NEAR(local.y, vehicle->wheelPositions[0].y, vehicle->suspensionTravel);
    glm::vec3 axle = glm::inverse(bus->transform().rotation()) * frontLeft->transform().right();
    EXPECT_LT(axle.z, -0.1f);  // the axle's right end swung back: the wheel points right
}

}  // namespace
