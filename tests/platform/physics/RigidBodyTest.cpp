// Rigid bodies: the four force modes against mass, the kinematic snap and
// release, freezing with the saved motion, linear drag, code moves of a
// dynamic body, and the same results from the same start.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/TestWorld.h"

using engine::ForceMode;
using engine::Object;
using engine::RigidBody;

namespace {

// Each frame lasts exactly one physics step, so n counts steps as well as frames.
void steps(testsupport::TestWorld& world, int n) { world.frames(n, engine::Time::physicsStep); }

// A body with a box collider of default size. Angular drag is set to zero so that a spin given by
// a test is not damped; the fields are written directly, without setters.
RigidBody* makeBody(const char* name, float mass, bool gravity, const glm::vec3& at = glm::vec3(0.f)) {
    Object* o = Object::create(name);
    o->transform().setPosition(at);
    o->addComponent<engine::BoxCollider>();
    auto* rb = o->addComponent<RigidBody>();
    rb->mass = mass;
    rb->useGravity = gravity;
    rb->angularDrag = 0;
    return rb;
}

Object* makeFloor() {
    Object* floor = Object::create("Floor");
    floor->setTag("floor");
    // The box is 1 m high, so its top face lies at y = 0. It has no rigid body and stays where it
    // is.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<engine::BoxCollider>()->setSize({40, 1, 40});
    return floor;
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float value;           // pushed along +x
    float velocityAfter;   // after one step, m/s
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, GivesTheVelocityOnceWhateverTheMass) {
    testsupport::TestWorld world;
    // Gravity is off, so the push along x is the only thing that can change the velocity and y
    // must stay at zero.
    RigidBody* rb = makeBody("Box", GetParam().mass, false);
    steps(world, 1);
    rb->addForce({GetParam().value, 0, 0}, GetParam().mode);
    steps(world, 1);
    EXPECT_NEAR(rb->velocity().x, GetParam().velocityAfter, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
    // A force or acceleration lasts one step: the next step keeps the velocity.
    steps(world, 1);
    EXPECT_NEAR(rb->velocity().x, GetParam().velocityAfter, 1e-4f);
}

constexpr float dt = engine::Time::physicsStep;

// A force is divided by mass and lasts one step: 10 on 2 kg gives 5 * dt, on 20 kg 0.5 * dt. An
// acceleration skips the mass. An impulse is divided by mass but not scaled by dt, so 10 gives 5
// or 0.5 m/s. A velocity change uses neither, so even 10000 kg gets the full 5.
INSTANTIATE_TEST_SUITE_P(Cases, ForceModeTest,
                         testing::Values(ForceCase{"ForceLightBody", ForceMode::Force, 2, 10, 10.f / 2 * dt},
                                         ForceCase{"ForceHeavyBody", ForceMode::Force, 20, 10, 10.f / 20 * dt},
                                         ForceCase{"AccelerationLight", ForceMode::Acceleration, 2, 10, 10 * dt},
                                         ForceCase{"AccelerationHeavy", ForceMode::Acceleration, 2000, 10, 10 * dt},
                                         ForceCase{"ImpulseLight", ForceMode::Impulse, 2, 10, 5},
                                         ForceCase{"ImpulseHeavy", ForceMode::Impulse, 20, 10, 0.5f},
                                         ForceCase{"VelocityChangeLight", ForceMode::VelocityChange, 2, 5, 5},
                                         ForceCase{"VelocityChangeHeavy", ForceMode::VelocityChange, 10000, 5, 5}));

TEST(RigidBodyTest, VelocityChangeIsImmediateAndAddsUp) {
    testsupport::TestWorld world;
    RigidBody* rb = makeBody("Box", 500, false);
    rb->setVelocity({1, 0, 0});
    rb->addForce({0, 0, 3}, ForceMode::VelocityChange);
    // Read back with no step in between, so the change must show at once and add to the velocity
    // set before: (1, 0, 0) plus (0, 0, 3).
    EXPECT_EQ(rb->velocity(), glm::vec3(1, 0, 3));
    rb->addTorque({0, 2, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb->angularVelocity(), glm::vec3(0, 2, 0));
}

TEST(RigidBodyTest, KinematicSnapKeepsThePoseAndReleaseResumesPhysics) {
    testsupport::TestWorld world;
    RigidBody* rb = makeBody("Bus", 1000, true, {0, 20, 0});
    // The body spins as well as falls, so the checks below also show that no old rotation leaks
    // into the snapped pose.
    rb->addTorque({0, 1, 0}, ForceMode::VelocityChange);
    steps(world, 10);
    // Makes sure there is real motion to lose; without it the zero velocity checked later would
    // prove nothing.
    ASSERT_LT(rb->velocity().y, -1.f);

    // The parking snap: the transform set by code, then the body made kinematic.
    glm::vec3 bay(3, 10, -2);
    glm::quat heading = engine::Transform::eulerToQuat({0, 30, 0});
    rb->transform().setPose(bay, heading);
    // The rotation is read back from the transform and compared with that, so the check asks
    // whether it stays put and not whether it equals heading to the last bit.
    glm::quat snapped = rb->transform().rotation();
    rb->setKinematic(true);
    steps(world, 25);
    // Exact equality is meant: 25 steps must not move a kinematic body by even a rounding error.
    EXPECT_EQ(rb->transform().position(), bay);
    EXPECT_EQ(rb->transform().rotation(), snapped);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f));

    rb->setKinematic(false);
    steps(world, 10);
    // Released from rest: it falls as from a standstill (10 steps of gravity).
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * dt, 1e-3f);
    // It falls from the bay, not from where it was before the snap, and does not drift sideways.
    EXPECT_LT(rb->transform().position().y, bay.y);
    EXPECT_NEAR(rb->transform().position().x, bay.x, 1e-4f);
}

TEST(RigidBodyTest, KinematicFieldWrittenDirectlyTakesEffect) {
    testsupport::TestWorld world;
    RigidBody* rb = makeBody("Box", 1, true, {0, 5, 0});
    // No setter is called, so the change has to be picked up from the field by the steps that
    // follow. The same goes for the release below.
    rb->isKinematic = true;
    steps(world, 10);
    EXPECT_EQ(rb->transform().position(), glm::vec3(0, 5, 0));
    rb->isKinematic = false;
    steps(world, 10);
    EXPECT_LT(rb->transform().position().y, 5.f);
}

TEST(RigidBodyTest, FreezeHoldsTheBodyAndUnfreezeGivesBackItsMotion) {
    testsupport::TestWorld world;
    RigidBody* rb = makeBody("Bus", 10000, false, {0, 3, 0});
    rb->setVelocity({4, 1, 0});
    rb->setAngularVelocity({0, 0.5f, 0});
    steps(world, 5);
    rb->freeze();
    // Taken after freeze() and compared exactly, so any drift during the 20 frozen steps fails the
    // test.
    glm::vec3 held = rb->transform().position();
    steps(world, 20);
    EXPECT_EQ(rb->transform().position(), held);
    EXPECT_TRUE(rb->frozen());
    rb->freeze();  // a second freeze must not overwrite the saved motion with zero
    rb->unfreeze();
    // Checked before any further step: unfreeze() itself has to restore both velocities.
    EXPECT_NEAR(rb->velocity().x, 4.f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1.f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.5f, 1e-4f);
    steps(world, 5);
    // Five steps at 4 m/s cover 20 * dt metres; the bound only asks that the body is clearly
    // moving again.
    EXPECT_GT(rb->transform().position().x, held.x + 0.3f);
}

TEST(RigidBodyTest, LinearDragSlowsTheBodyEachStep) {
    testsupport::TestWorld world;
    RigidBody* free = makeBody("Free", 10, false, {0, 0, 0});
    // Placed 10 m to the side, so the two bodies never touch and differ only in drag.
    RigidBody* dragged = makeBody("Dragged", 10, false, {0, 0, 10});
    free->setVelocity({10, 0, 0});
    dragged->setVelocity({10, 0, 0});
    dragged->setDrag(1.2f);
    steps(world, 50);
    EXPECT_NEAR(free->velocity().x, 10.f, 1e-4f);
    // Each step multiplies the velocity by 1 - drag * dt, so 50 steps give the 50th power of that
    // factor. This is not quite the exponential decay of continuous drag.
    EXPECT_NEAR(dragged->velocity().x, 10.f * std::pow(1.f - 1.2f * dt, 50.f), 1e-3f);
}

TEST(RigidBodyTest, MovingADynamicBodyByCodeKeepsItsVelocity) {
    testsupport::TestWorld world;
    RigidBody* rb = makeBody("Box", 1, false);
    rb->setVelocity({2, 0, 0});
    steps(world, 3);
    rb->transform().setPosition({0, 0, 10});
    steps(world, 1);
    // The move overwrites the 6 * dt metres covered before it, so x holds just one step of travel
    // at 2 m/s.
    EXPECT_NEAR(rb->transform().position().x, 2 * dt, 1e-4f);
    EXPECT_NEAR(rb->transform().position().z, 10.f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
}

// A heap of tumbling boxes, run twice from the same start.
std::vector<glm::vec3> tumble() {
    // Each call builds its own world, so the second run takes over no state from the first.
    testsupport::TestWorld world;
    makeFloor();
    std::vector<RigidBody*> boxes;
    for (int i = 0; i < 12; ++i) {
        // Masses, offsets and angles all vary with i so that the boxes hit each other off centre.
        // Box 5, for example, weighs 6 kg and starts at (0.6, 6.5, 0.2), turned by 35 and 55
        // degrees.
        RigidBody* rb = makeBody("Box", 1.f + i, true, {0.3f * (i % 3), 1.f + 1.1f * i, 0.2f * (i % 2)});
        rb->transform().setEulerAngles({7.f * i, 11.f * i, 0});
        boxes.push_back(rb);
    }
    steps(world, 150);
    std::vector<glm::vec3> out;
    // Positions are copied out by value, in order of creation, because the world ends with this
    // function.
    for (RigidBody* rb : boxes) out.push_back(rb->transform().position());
    return out;
}

TEST(RigidBodyTest, SameStartGivesTheSameResult) {
    std::vector<glm::vec3> first = tumble();
    std::vector<glm::vec3> second = tumble();
    // Compared without tolerance: in a heap with many contacts a tiny difference would soon grow,
    // so only identical steps pass.
    EXPECT_EQ(first, second);
    // And the boxes did settle on the floor rather than fall through it.
    for (const glm::vec3& p : first) EXPECT_GT(p.y, 0.f);
}

TEST(RigidBodyTest, BadMassIsOneErrorLineAndActsAsOneKilogram) {
    testsupport::TestWorld world;
    RigidBody* rb = makeBody("Box", 0, false);
    // Several steps run before the errors are counted, so a message repeated on every step would
    // fail the test.
    steps(world, 3);
    rb->addForce({1, 0, 0}, ForceMode::Impulse);
    // An impulse of 1 gives 1 m/s only if the mass counts as 1 kg. It is read without a step, as
    // impulses act at once.
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.errors()[0], "/Box: RigidBody.mass must be above 0; using 1");
}

}  // namespace
