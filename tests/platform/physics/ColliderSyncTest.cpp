// The physics system takes in only the colliders that changed: a collider
// whose transform, parent's transform or fields change is seen by the very
// next ray cast and step, and one that nothing touched is not looked at.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

void steps(testsupport::TestWorld& world, int n) { world.frames(n, engine::Time::physicsStep); }

bool rayHits(const glm::vec3& at) {
    return engine::Physics::raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10).has_value();
}

uint64_t syncs() { return engine::PhysicsSystem::current()->colliderSyncs(); }

class OverlapCounter : public engine::Behaviour {
public:
    int begins = 0;
    void onOverlapBegin(engine::Collider&) override { ++begins; }
};

bool triggerRayHits(const glm::vec3& at, const engine::Collider* collider) {
    auto hit = engine::Physics::raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10, true);
    return hit && hit->collider == collider;
}

// A 2 m trigger box at the origin, child of a holder; the change takes it
// (or, for the size, its far side) to x = 10.
struct Change {
    const char* name;
    std::function<void(Object& holder, engine::BoxCollider& box)> apply;
    bool leavesOrigin = true;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ColliderChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(ColliderChangeTest, IsSeenByTheNextRayCastAndTheNextStep) {
    testsupport::TestWorld world;
    Object* holder = Object::create("Holder");
    Object* zone = Object::create("Zone", holder);
    auto* box = zone->addComponent<engine::BoxCollider>();
    box->setSize({2, 2, 2});
    box->setTrigger(true);
    auto* counter = zone->addComponent<OverlapCounter>();
    // A kinematic body standing at x = 10, where the zone goes.
    Object* mover = Object::create("Mover");
    mover->transform().setPosition({10, 0, 0});
    mover->addComponent<engine::BoxCollider>()->setSize({1, 1, 1});
    mover->addComponent<engine::RigidBody>()->isKinematic = true;
    steps(world, 3);
    ASSERT_TRUE(triggerRayHits({0, 0, 0}, box));
    ASSERT_EQ(counter->begins, 0);

    GetParam().apply(*holder, *box);
    EXPECT_EQ(triggerRayHits({0, 0, 0}, box), !GetParam().leavesOrigin);
    EXPECT_TRUE(triggerRayHits({10, 0, 0}, box));
    steps(world, 1);
    EXPECT_EQ(counter->begins, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderChangeTest,
    ::testing::Values(
        Change{"OwnTransform", [](Object&, engine::BoxCollider& b) { b.transform().setPosition({10, 0, 0}); }},
        Change{"ParentTransform", [](Object& h, engine::BoxCollider&) { h.transform().setPosition({10, 0, 0}); }},
        Change{"Center", [](Object&, engine::BoxCollider& b) { b.setCenter({10, 0, 0}); }},
        Change{"Size", [](Object&, engine::BoxCollider& b) { b.setSize({21, 2, 2}); }, false}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(ColliderSyncTest, OnlyCollidersThatMovedOrChangedAreTakenIn) {
    testsupport::TestWorld world;
    for (int i = 0; i < 40; ++i) {
        Object* o = Object::create("Block");
        o->transform().setPosition({i * 3.f, 0, 50});
        o->addComponent<engine::BoxCollider>();
    }
    Object* parent = Object::create("Parent");
    for (int i = 0; i < 3; ++i) Object::create("Part", parent)->addComponent<engine::BoxCollider>();
    Object* single = Object::create("Single");
    auto* singleBox = single->addComponent<engine::BoxCollider>();
    steps(world, 2);

    uint64_t before = syncs();
    steps(world, 3);
    EXPECT_TRUE(rayHits({0, 0, 50}));
    EXPECT_EQ(syncs(), before) << "nothing changed";

    single->transform().setPosition({0, 0, 20});
    EXPECT_TRUE(rayHits({0, 0, 20}));
    EXPECT_EQ(syncs(), before + 1);
    parent->transform().setPosition({0, 0, 30});
    EXPECT_TRUE(rayHits({0, 0, 30}));
    EXPECT_EQ(syncs(), before + 4) << "the three colliders below the parent";
    singleBox->setSize({4, 1, 1});
    steps(world, 1);
    EXPECT_TRUE(rayHits({1.5f, 0, 20}));
    EXPECT_EQ(syncs(), before + 5);
    singleBox->setTrigger(true);
    EXPECT_FALSE(rayHits({0, 0, 20})) << "a trigger, and the ray asks for solids only";
    EXPECT_EQ(syncs(), before + 6);
}

// A body without solid colliders keeps no bounds in Bullet while code moves
// it (a traffic car with only a trigger); it still gets the velocity of its
// moves, and a solid switched on later is hit where the body stands and
// followed from there.
TEST(ColliderSyncTest, ABodyWithoutSolidsIsFoundOnceItGetsOne) {
    testsupport::TestWorld world;
    Object* car = Object::create("Car");
    auto* solid = car->addComponent<engine::BoxCollider>();
    solid->setEnabled(false);
    auto* body = car->addComponent<engine::RigidBody>();
    body->isKinematic = true;
    steps(world, 2);
    for (int i = 1; i <= 5; ++i) {
        car->transform().setPosition({2.f * i, 0, 0});
        steps(world, 1);
    }
    EXPECT_NEAR(body->velocity().x, 2.f / engine::Time::physicsStep, 1e-3f);
    EXPECT_FALSE(rayHits({10, 0, 0}));

    solid->setEnabled(true);
    EXPECT_TRUE(rayHits({10, 0, 0}));
    for (float x : {20.f, 30.f}) {
        car->transform().setPosition({x, 0, 0});
        steps(world, 1);
        EXPECT_TRUE(rayHits({x, 0, 0})) << x;
        EXPECT_FALSE(rayHits({x - 10, 0, 0})) << x;
    }
}

}  // namespace
