// The exact ray test against Bullet's own rayTest on the same worlds: boxes
// turned, scaled, with a wide margin, children of compounds, rays that start
// inside, graze a face or run along one, and shapes that take Bullet's path.
// Both must hit the same object (and compound child) at the same place.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/ExactRayTest.h"

namespace {

// A collision world with its objects and shapes.
struct World {
    // Members are destroyed in reverse order, so the world goes before the broadphase, dispatcher
    // and configuration it was given pointers to. Keep this order when adding members.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Declared after the shapes, so the objects are destroyed before the shapes they point to.
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // The world holds raw pointers to the objects and outlives the vector that owns them, so each
    // is taken out here, before the members are destroyed.
    ~World() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    // Takes ownership of the shape and hands back a plain pointer of the concrete type, which
    // stays valid as long as the World. The pointer is read before the move empties s.
    template <class Shape> Shape* shape(std::unique_ptr<Shape> s) {
        Shape* raw = s.get();
        shapes.push_back(std::move(s));
        return raw;
    }
    btBoxShape* box(const btVector3& half) { return shape(std::make_unique<btBoxShape>(half)); }
    // The shape must already be owned by this World or outlive it. Shape and transform are set
    // before the object is added, because Bullet works out its broadphase box from both at that
    // moment.
    btCollisionObject* add(btCollisionShape* s, const btVector3& at,
                           const btQuaternion& turn = btQuaternion::getIdentity()) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s);
        o->setWorldTransform(btTransform(turn, at));
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
        return objects.back().get();
    }
};

// Keeps the compound child it hit, as the game's ray query does.
struct Closest : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int child = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world) override {
        // Bullet puts a compound child's index in m_triangleIndex. An object that is not a
        // compound comes without shape info and gives -1. The index is copied at once since the
        // info need not outlive this call.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, world);
    }
};

// Either is for rays where a hit or a miss is acceptable, as long as both tests agree.
enum class Expect { Hit, Miss, Either };

// One ray and the world it is shot through. The build function fills a new, empty World each time,
// so the tests can share the cases.
struct Case {
    const char* name;
    std::function<void(World&)> build;
    btVector3 from, to;
    Expect expect;
};

const btQuaternion turned(btVector3(0.3f, 1.f, 0.2f).normalized(), 0.7f);

const Case cases[] = {
    {"straight down on a box", [](World& w) { w.add(w.box({2, 0.5f, 3}), {0, 0, 0}); },
     {0.3f, 3, -1}, {0.3f, -3, -1}, Expect::Hit},
    {"turned box from the side", [](World& w) { w.add(w.box({1, 0.4f, 0.7f}), {1, 2, 0}, turned); },
     {-4, 2.1f, 0.2f}, {6, 1.9f, -0.2f}, Expect::Hit},
    {"scaled box", [](World& w) {
         btBoxShape* b = w.box({1, 1, 1});
         // Scaling multiplies the half extents, so the unit box becomes 2 by 0.5 by 3 before it is
         // turned.
         b->setLocalScaling({2, 0.5f, 3});
         w.add(b, {0, 1, 0}, turned);
     },
     {0.5f, 5, 0.5f}, {0.2f, -2, 0.4f}, Expect::Hit},
    {"wide margin: the outer faces count", [](World& w) {
         btBoxShape* b = w.box({1, 1, 1});
         // Bullet keeps the outer half extents at 1 and shrinks the core to 0.7. The ray at x = z
         // = 0.9 misses the core but must still hit the top face at y = 1, a fraction of 3/8.
         b->setMargin(0.3f);
         w.add(b, {0, 0, 0});
     },
     {0.9f, 4, 0.9f}, {0.9f, -4, 0.9f}, Expect::Hit},
    {"compound child turned and offset", [](World& w) {
         auto* c = w.shape(std::make_unique<btCompoundShape>());
         c->addChildShape(btTransform::getIdentity(), w.box({1, 0.2f, 1}));
         // The body's turn carries this child to about (2.76, 1.5, -1.17), right under the ray.
         // The first child reaches at most 1.42 from the axis, so the hit must report child 1.
         c->addChildShape(btTransform(turned, {3, 0.5f, 0}), w.box({0.5f, 0.5f, 0.5f}));
         w.add(c, {0, 1, 0}, btQuaternion({0, 1, 0}, 0.4f));
     },
     {2.8f, 6, -1.1f}, {2.8f, -2, -1.1f}, Expect::Hit},
    {"compound: the nearer of two children", [](World& w) {
         auto* c = w.shape(std::make_unique<btCompoundShape>());
         c->addChildShape(btTransform(btQuaternion::getIdentity(), {0, -1, 0}), w.box({1, 0.2f, 1}));
         // The nearer child is added last: its top at y = 1.2 is met at fraction 0.38, the other's
         // at -0.8 only at 0.58. Taking the first child that is hit would fail here.
         c->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 1, 0}), w.box({1, 0.2f, 1}));
         w.add(c, {0, 0, 0});
     },
     {0.1f, 5, 0.1f}, {0.1f, -5, 0.1f}, Expect::Hit},
    {"compound with a sphere child", [](World& w) {
         auto* c = w.shape(std::make_unique<btCompoundShape>());
         c->addChildShape(btTransform(btQuaternion::getIdentity(), {-2, 0, 0}), w.box({0.5f, 0.5f, 0.5f}));
         // The ray at x = 2.1 passes only through this sphere, so a compound that mixes boxes with
         // other shapes must still report child 1.
         c->addChildShape(btTransform(btQuaternion::getIdentity(), {2, 0, 0}),
                          w.shape(std::make_unique<btSphereShape>(0.6f)));
         w.add(c, {0, 0, 0});
     },
     {2.1f, 4, 0}, {2.1f, -4, 0}, Expect::Hit},
    {"the nearer of two boxes", [](World& w) {
         w.add(w.box({1, 0.2f, 1}), {0, 0, 0});
         // Again the nearer one comes second, this time as a separate object: fraction 0.38
         // against 0.48.
         w.add(w.box({1, 0.2f, 1}), {0, 1, 0});
     },
     {0, 5, 0}, {0, -5, 0}, Expect::Hit},
    {"starts inside", [](World& w) { w.add(w.box({1, 1, 1}), {0, 0, 0}, turned); },
     {0.1f, 0.2f, 0}, {0.1f, -4, 0}, Expect::Either},
    // Bullet's cast stops within a centimetre of a shape, so it takes a ray
    // closer than that for a hit.
    {"along the top face above it", [](World& w) { w.add(w.box({1, 0.5f, 1}), {0, 0, 0}); },
     {-3, 0.52f, 0.2f}, {3, 0.52f, 0.2f}, Expect::Miss},
    {"along the top face just below it", [](World& w) { w.add(w.box({1, 0.5f, 1}), {0, 0, 0}); },
     {-3, 0.49f, 0.2f}, {3, 0.49f, 0.2f}, Expect::Hit},
    {"grazing a turned box's corner", [](World& w) { w.add(w.box({1, 1, 1}), {0, 0, 0}, turned); },
     {-4, 1.2f, -0.3f}, {4, 0.9f, 0.6f}, Expect::Either},
    {"beside the box, parallel to a face", [](World& w) { w.add(w.box({1, 1, 1}), {0, 0, 0}); },
     {1.2f, 4, 0}, {1.2f, -4, 0}, Expect::Miss},
    {"ends before the box", [](World& w) { w.add(w.box({1, 1, 1}), {0, 0, 0}); },
     {0, 5, 0}, {0, 1.2f, 0}, Expect::Miss},
    {"box behind the ray", [](World& w) { w.add(w.box({1, 1, 1}), {0, 0, 0}); },
     {0, 3, 0}, {0, 6, 0}, Expect::Miss},
    {"a sphere and a capsule take Bullet's path", [](World& w) {
         w.add(w.shape(std::make_unique<btSphereShape>(0.8f)), {0, 0, 0});
         // The capsule stands above the sphere and the ray comes from above, so the capsule has to
         // win.
         w.add(w.shape(std::make_unique<btCapsuleShape>(0.3f, 1.f)), {0, 2, 0}, turned);
     },
     {0.2f, 5, 0.1f}, {0.2f, -5, 0.1f}, Expect::Hit},
};

TEST(ExactRayTest, MatchesBulletsRayTest) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.build(w);
        w.world.updateAabbs();
        // Each test gets its own callback, because a callback keeps the closest fraction so far
        // and a shared one would let the first result hide the second.
        Closest bullet(c.from, c.to), exact(c.from, c.to);
        w.world.rayTest(c.from, c.to, bullet);
        engine::ExactRayTest::run(w.world, c.from, c.to, exact);
        // Only Bullet's answer is held against the expectation; the exact test is then held
        // against Bullet's, which covers both.
        if (c.expect != Expect::Either) {
            EXPECT_EQ(bullet.hasHit(), c.expect == Expect::Hit);
        }
        EXPECT_EQ(exact.hasHit(), bullet.hasHit());
        // Without a hit the callback's normal is not filled in, so there is nothing more to
        // compare.
        if (!bullet.hasHit() || !exact.hasHit()) continue;
        EXPECT_EQ(exact.m_collisionObject, bullet.m_collisionObject);
        EXPECT_EQ(exact.child, bullet.child);
        // Bullet's cast stops within about a millimetre of the surface.
        btScalar length = (c.to - c.from).length();
        // Fractions are scaled by the ray's length to compare distances: 0.375 of an 8 m ray is 3
        // m. The tolerance is thus 2 mm however long the ray is.
        EXPECT_NEAR(exact.m_closestHitFraction * length, bullet.m_closestHitFraction * length, 2e-3f);
        // For unit normals this allows an angle of about 0.8 degrees.
        EXPECT_GT(exact.m_hitNormalWorld.dot(bullet.m_hitNormalWorld), 0.9999f);
    }
}

// A ray against the objects gathered over a box around it hits what a walk of
// the broadphase hits, bit for bit, also when two boxes tie (the same top,
// met at their seam: the hit goes to the one the walk meets first).
TEST(ExactRayTest, GatheredObjectsGiveTheWalksHit) {
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({"two boxes with the same top", [](World& w) {
                       // The centres are at x = -3, -1, 1 and 3, so the second and third boxes
                       // share the seam at x = 0, exactly where the ray comes down.
                       for (int i = 0; i < 4; ++i) w.add(w.box({1, 0.5f, 1}), {2.f * i - 3, 0, 0});
                   },
                   {0, 3, 0.3f}, {0, -3, 0.3f}, Expect::Hit});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        World w;
        c.build(w);
        w.world.updateAabbs();
        // The smallest box around both ends of the ray. For a vertical ray it has no width in x
        // and z, yet it still touches both boxes at a seam.
        btVector3 min = c.from, max = c.from;
        min.setMin(c.to);
        max.setMax(c.to);
        std::vector<btCollisionObject*> gathered;
        engine::ExactRayTest::gather(w.world, min, max, gathered);
        Closest walked(c.from, c.to), fromGathered(c.from, c.to);
        engine::ExactRayTest::run(w.world, c.from, c.to, walked);
        // The list has to keep the order in which the walk meets the objects, or a tie could go to
        // the other box.
        engine::ExactRayTest::run(gathered, c.from, c.to, fromGathered);
        if (c.expect != Expect::Either) {
            EXPECT_EQ(walked.hasHit(), c.expect == Expect::Hit);
        }
        // No early exit is needed for a miss: both callbacks then still hold a null object, child
        // -1 and fraction 1, which compare equal.
        EXPECT_EQ(fromGathered.m_collisionObject, walked.m_collisionObject);
        EXPECT_EQ(fromGathered.child, walked.child);
        EXPECT_EQ(fromGathered.m_closestHitFraction, walked.m_closestHitFraction);
    }
}

}  // namespace
