#pragma once
// One Bullet dynamics world, for one loaded scene, with our pairing rules:
// no pairs inside one body, none between two static colliders, solid pairs
// only when one side is dynamic, trigger pairs when either side has a body,
// nothing for a body without solid colliders.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class Scene;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene* scene() const { return scene_; }
    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    // One simulation step of exactly `seconds`.
    void step(float seconds);
    // A body with no solid colliders (an empty compound): nothing can touch
    // it or be hit by it, so it pairs with nothing and its bounds are not kept.
    static bool collidesWithNothing(const btCollisionObject& object);

    static constexpr float gravity = -9.81f;

  private:
    Scene* scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
