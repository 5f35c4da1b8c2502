// Contacts (once per touch, with the other's tag and a sensible normal),
// ray casts against boxes, triggers and a ramp mesh, box overlaps, and one world per
// scene: a scene change drops the old scene's colliders while a body kept
// across scenes goes on falling.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// Makes each frame one physics step long, so n can be read as a number of steps.
void steps(testsupport::TestWorld& world, int n) { world.frames(n, engine::Time::physicsStep); }

// Copies each contact and reads the other side's tag during the callback, so the test can look at
// both after the steps have run.
class ContactRecorder : public engine::Behaviour {
public:
    std::vector<engine::Contact> contacts;
    std::vector<std::string> tags;
    void onContact(engine::Contact& c) override {
        contacts.push_back(c);
        tags.push_back(c.other->object().tag());
    }
};

// The position is the centre and the size is the full extent: a floor at y = -0.5 with height 1
// has its top at y = 0, which the expected heights and distances below rely on.
Object* box(const char* name, const char* tag, const glm::vec3& at, const glm::vec3& size, bool trigger = false) {
    Object* o = Object::create(name);
    o->setTag(tag);
    o->transform().setPosition(at);
    auto* c = o->addComponent<engine::BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return o;
}

TEST(ContactTest, ABoxLandingOnTheFloorReportsOneContactOnEachSide) {
    testsupport::TestWorld world;
    Object* floor = box("Floor", "road", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorSide = floor->addComponent<ContactRecorder>();
    Object* crate = box("Crate", "crate", {0, 2, 0}, {1, 1, 1});
    crate->addComponent<engine::RigidBody>()->mass = 50;
    auto* crateSide = crate->addComponent<ContactRecorder>();
    // Long enough for the crate to lie still for a while. The count of one therefore also shows
    // that a lasting touch is not reported again on later steps.
    steps(world, 150);  // falls, lands and comes to rest

    ASSERT_EQ(crateSide->contacts.size(), 1u);
    ASSERT_EQ(floorSide->contacts.size(), 1u);
    const engine::Contact& c = crateSide->contacts[0];
    EXPECT_EQ(crateSide->tags[0], "road");
    EXPECT_EQ(floorSide->tags[0], "crate");
    EXPECT_GT(c.normal.y, 0.99f);                         // from the floor towards the crate
    EXPECT_LT(floorSide->contacts[0].normal.y, -0.99f);  // and the other way round
    EXPECT_NEAR(c.point.y, 0.f, 0.05f);
    // Negative y because the velocity is that of the crate relative to the floor. A free fall of
    // 1.5 m under Earth's gravity ends at about 5.4 m/s, so the limit of 4 leaves some room.
    EXPECT_LT(c.relativeVelocity.y, -4.f);  // fell about 1.5 m
    EXPECT_GT(c.impulse, 50 * 4.f);         // stopped a 50 kg crate moving at over 4 m/s
    // At rest the centre is half the crate's height above the floor's top: 0 + 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

// What the queries look at: a city-sized ground box (its hits must still be
// exact to the millimetre), a trigger gate over it and a wall.
void queryScenery() {
    box("Floor", "road", {0, -0.5f, 0}, {2000, 1, 2000});
    box("Gate", "checkpoint", {0, 2.5f, 0}, {4, 1, 4}, true);
    box("Wall", "wall", {10, 2, 0}, {1, 4, 10});
}

// One ray and the hit expected from it. On a miss the distance and normal are not looked at.
struct RayCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    bool hitTriggers;
    const char* hitName;  // null: no hit
    float distance;
    glm::vec3 normal;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastTest : public testing::TestWithParam<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestCollider) {
    testsupport::TestWorld world;
    queryScenery();
    Object* ramp = Object::create("Ramp");
    ramp->transform().setPosition({0, 0, 30});
    auto* mesh = ramp->addComponent<engine::MeshCollider>();
    mesh->setShape(engine::MeshShape::Ramp);
    mesh->setSize({8, 2, 8});
    Object* ball = Object::create("Ball");
    ball->transform().setPosition({-10, 1, 0});
    ball->addComponent<engine::SphereCollider>()->setRadius(1);
    ball->addComponent<engine::RigidBody>()->isKinematic = true;

    const RayCase& c = GetParam();
    // No step has run since the objects were created, so the ray cast itself has to take the new
    // colliders into account.
    std::optional<engine::RaycastHit> hit = engine::Physics::raycast(c.origin, c.direction, c.maxDistance, c.hitTriggers);
    if (!c.hitName) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().name(), c.hitName);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The dot product of two unit vectors is 1 when they point the same way, so this checks the
    // direction in one number.
    EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.f, 1e-3f);
    // The direction is normalized here because the distance is in metres along the ray, whatever
    // the length of the direction. SidewaysHitsWall passes {3, 0, 0} and still expects 9.5.
    EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.f, 1e-3f);
}

const glm::vec3 kDown(0, -1, 0);
// The ramp rises 2 m over 8 m: at its middle it is 1 m high.
const glm::vec3 kRampNormal = glm::normalize(glm::vec3(0, 8, -2));

// Distances follow from the scenery. The gate's top is at 2.5 + 0.5 = 3, so a ray from y = 5 meets
// it after 2; the wall's near face is at x = 10 - 0.5 = 9.5, so a ray of 9 falls short; the ball's
// top is at 1 + 1 = 2, which gives 3; the middle of the ramp is 1 m high, which gives 4. A zero
// direction or zero length is answered with no hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    testing::Values(RayCase{"DownPassesThroughTrigger", {0, 5, 0}, kDown, 10, false, "Floor", 5, {0, 1, 0}},
                    RayCase{"ShortRayFarOutOnTheFloor", {300, 0.8f, -400}, kDown, 1, false, "Floor", 0.8f, {0, 1, 0}},
                    RayCase{"DownStopsAtTriggerWhenAsked", {0, 5, 0}, kDown, 10, true, "Gate", 2, {0, 1, 0}},
                    RayCase{"SidewaysHitsWall", {0, 1, 0}, {3, 0, 0}, 50, false, "Wall", 9.5f, {-1, 0, 0}},
                    RayCase{"TooShortMisses", {0, 1, 0}, {1, 0, 0}, 9, false, nullptr, 0, {}},
                    RayCase{"KinematicSphere", {-10, 5, 0}, kDown, 10, false, "Ball", 3, {0, 1, 0}},
                    RayCase{"RampMiddle", {0, 5, 30}, kDown, 10, false, "Ramp", 4, kRampNormal},
                    RayCase{"ZeroDirection", {0, 5, 0}, {0, 0, 0}, 10, false, nullptr, 0, {}},
                    RayCase{"NoDistance", {0, 5, 0}, kDown, 0, false, nullptr, 0, {}}));

struct OverlapCase {
    const char* name;
    glm::vec3 center, halfExtents;
    float yawDegrees;
    bool hitTriggers;
    std::vector<std::string> names;  // what it reaches into, sorted
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapBoxTest : public testing::TestWithParam<OverlapCase> {};

// The bus has its rigid body on the parent and its collider on a child. The expected name is
// "Body", so a query returns the collider's own object and not the one that carries the rigid
// body.
TEST_P(OverlapBoxTest, NamesTheCollidersTheBoxReachesInto) {
    testsupport::TestWorld world;
    queryScenery();
    Object* bus = Object::create("Bus");
    bus->transform().setPosition({-10, 1.5f, 0});
    bus->addComponent<engine::RigidBody>()->isKinematic = true;
    Object* body = Object::create("Body", bus);
    body->addComponent<engine::BoxCollider>()->setSize({2, 2, 6});

    const OverlapCase& c = GetParam();
    glm::quat yaw = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0));
    std::vector<std::string> names;
    for (engine::Collider* collider : engine::Physics::overlapBox(c.center, c.halfExtents, yaw, c.hitTriggers))
        names.push_back(collider->object().name());
    // Sorted so that the comparison does not depend on the order in which the query returns
    // colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
}

// The floor's top is at y = 0: a bottom at 0.5 - 0.6 = -0.1 reaches in, while 1 - 1 = 0 merely
// touches and does not count. The yaw pair uses a box with half extents of 0.1 in x and 4 in z.
// Turned by 90 degrees it extends to x = 6.5 + 4 = 10.5, past the wall's face at 9.5; unturned it
// ends at 6.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapBoxTest,
    testing::Values(OverlapCase{"ClearAboveTheFloor", {0, 1, 20}, {1, 0.9f, 1}, 0, false, {}},
                    OverlapCase{"SunkIntoTheFloor", {0, 0.5f, 20}, {1, 0.6f, 1}, 0, false, {"Floor"}},
                    OverlapCase{"TouchingIsNotReaching", {0, 1, 20}, {1, 1, 1}, 0, false, {}},
                    OverlapCase{"IntoTheWall", {8.8f, 2, 0}, {1, 1, 1}, 0, false, {"Wall"}},
                    OverlapCase{"WhollyInsideTheWall", {10, 2, 0}, {0.2f, 0.2f, 0.2f}, 0, false, {"Wall"}},
                    OverlapCase{"TurnedIntoTheWall", {6.5f, 2, 0}, {0.1f, 1, 4}, 90, false, {"Wall"}},
                    OverlapCase{"NotTurned", {6.5f, 2, 0}, {0.1f, 1, 4}, 0, false, {}},
                    OverlapCase{"TriggerOnlyWhenAsked", {0, 2.5f, 0}, {1, 0.4f, 1}, 0, false, {}},
                    OverlapCase{"TriggerAsked", {0, 2.5f, 0}, {1, 0.4f, 1}, 0, true, {"Gate"}},
                    OverlapCase{"ABodysChildCollider", {-10, 1.5f, 2}, {0.5f, 0.5f, 0.5f}, 0, false, {"Body"}},
                    OverlapCase{"NoVolume", {0, 0, 0}, {1, 0, 1}, 0, false, {}}));

TEST(MeshColliderTest, BadIndicesAreOneErrorLineAndNoShape) {
    testsupport::TestWorld world;
    Object* kerb = Object::create("Kerb");
    auto* mesh = kerb->addComponent<engine::MeshCollider>();
    // Three vertices allow the indices 0 to 2, so 5 is out of range. The mesh then gets no shape
    // at all, not even a partial one.
    mesh->setTriangles({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 5});
    // Several steps, so that an error repeated on each attempt to build the mesh would show up as
    // more than one line.
    steps(world, 3);
    EXPECT_FALSE(engine::Physics::raycast({0, 1, 0}, {0, -1, 0}, 2).has_value());
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.errors()[0], "/Kerb: MeshCollider: index 5 names no vertex");
    // Fixed, it is built again.
    mesh->setTriangles(mesh->vertices(), {0, 1, 2});
    // The ray follows without a step in between, so the query has to pick up the new triangles. It
    // passes through the origin, which lies inside the triangle.
    EXPECT_TRUE(engine::Physics::raycast({0, 1, 0}, {0, -1, 0}, 2).has_value());
}

TEST(SceneWorldTest, EachSceneHasItsOwnWorld) {
    testsupport::TestWorld world;
    box("Floor", "road", {0, -0.5f, 0}, {20, 1, 20});
    Object* kept = box("Kept", "crate", {0, 50, 0}, {1, 1, 1});
    kept->addComponent<engine::RigidBody>();
    kept->keepAcrossScenes();
    steps(world, 5);
    // Shows that the ray does find the floor before the scene change; otherwise the miss after it
    // would prove nothing.
    ASSERT_TRUE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, 10).has_value());

    ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "platform/physics/empty.json"));
    float before = kept->transform().position().y;
    steps(world, 5);
    // The same ray as before now misses: the floor went with its scene. The kept crate is far
    // above the ray's start and cannot be hit by mistake.
    EXPECT_FALSE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}, 10).has_value());
    // Still falling after the change, so the world of kept objects is stepped along with that of
    // the new scene.
    EXPECT_LT(kept->transform().position().y, before);
    // The kept body still collides in its own world.
    auto hit = engine::Physics::raycast({0, 60, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().name(), "Kept");
    EXPECT_TRUE(world.errors().empty());
}

// The sign has no rigid body and does not move, so the change of scene is the one thing that can
// make the physics system place it again. Left in the old scene's world, its collider would vanish
// with the load below.
TEST(SceneWorldTest, AStaticColliderKeptAfterItWasPlacedGoesToTheKeptWorld) {
    testsupport::TestWorld world;
    Object* sign = box("Sign", "sign", {0, 0, 0}, {2, 2, 2});
    steps(world, 2);           // placed in the active scene's world
    sign->keepAcrossScenes();  // not moved: only its scene changes
    steps(world, 1);
    ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "platform/physics/empty.json"));
    steps(world, 2);
    // The ray runs from y = 10 to y = -10 and so crosses the sign, which spans -1 to 1.
    auto hit = engine::Physics::raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->object().name(), "Sign");
}

}  // namespace
