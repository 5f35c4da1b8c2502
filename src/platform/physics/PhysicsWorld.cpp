#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsEntries.h"

namespace engine {
namespace {

bool shouldPair(const ObjectProxy& a, const ObjectProxy& b) {
    if (a.body && a.body == b.body) return false;
    Motion ma = motionOf(a), mb = motionOf(b);
    if (ma == Motion::Static && mb == Motion::Static) return false;
    if (!a.trigger && !b.trigger) return ma == Motion::Dynamic || mb == Motion::Dynamic;
    return true;
}

class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (PhysicsWorld::collidesWithNothing(*o0) || PhysicsWorld::collidesWithNothing(*o1))
            return false;
        const ObjectProxy* a = proxyOf(o0);
        const ObjectProxy* b = proxyOf(o1);
        if (!a || !b) return true;
        return shouldPair(*a, *b);
    }
};

// Bullet's world, with two of its loops over every object (most of a level
// is static and asleep) run over the moving bodies only, with the same
// results; and the bounds of a body with nothing to collide are not
// refreshed (see PhysicsWorld::collidesWithNothing).
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        // Static objects sleep for good, so the awake ones are all moving
        // bodies; taken in the world's order, the order Bullet finds pairs in.
        awake_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if ((m_forceUpdateAllAabbs || body->isActive()) &&
                !PhysicsWorld::collidesWithNothing(*body))
                awake_.push_back(body);
        }
        std::sort(awake_.begin(), awake_.end(), [](const btRigidBody* a, const btRigidBody* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        for (btRigidBody* body : awake_) updateSingleAabb(body);
    }

  protected:
    // Kinematic bodies get the velocity of their move; each on its own, in any order.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

  private:
    std::vector<btRigidBody*> awake_;
};

// Bullet's default pools hold 4,096 contact manifolds and 4,096 collision
// algorithms (4.4 MiB a world, every page written when the pools are made);
// a level keeps a few dozen. Past the pools Bullet allocates from the heap,
// with the same results.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene* scene)
    : scene_(scene),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()) {
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get());
    world_->setGravity(btVector3(0, gravity, 0));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Only moving objects need their bounds refreshed each step; static ones
    // moved by code are refreshed when they are moved.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects still in the world belong to their entries; only take them out.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    world_.reset();
}

bool PhysicsWorld::collidesWithNothing(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    return shape && shape->isCompound() &&
           static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0;
}

void PhysicsWorld::step(float seconds) {
    // No sub-stepping: one step of exactly this length, the same every run.
    world_->stepSimulation(seconds, 0, seconds);
}

}  // namespace engine
