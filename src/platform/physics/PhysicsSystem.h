#pragma once
// The physics engine system: one Bullet world per loaded scene (the active
// one and the persistent one), stepped once per engine physics step with one
// fixed step (the same results every run). Before each step it takes in what
// code changed (colliders and bodies switched on or off, moved transforms,
// changed fields); after it, it writes dynamic bodies' poses back and sends
// the overlap and contact events. docs/physics.md has the rules.
//
// Colliders, rigid bodies and body actions register themselves; behaviours
// use RigidBody, the colliders and Physics rather than this class.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/System.h"
#include "platform/physics/Physics.h"

class btCollisionObject;
class btCollisionWorld;
class btRigidBody;
class btVector3;

namespace engine {

class BodyAction;
class Collider;
class RigidBody;

class PhysicsSystem : public System {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The physics system of the running engine, or null.
    static PhysicsSystem* current();

    void frameStart() override;
    void physicsStep(float seconds) override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void componentDestroyed(Component& component) override;

    // Takes in changes made by code now (done before every step and query):
    // only the colliders that moved (their transform or an ancestor's, seen
    // through the transform's watcher) or whose fields changed (the setters
    // call colliderChanged), and every body.
    void sync();
    // A collider's fields changed (called by its setters).
    void colliderChanged(Collider& collider);
    // See Physics::raycast.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, bool hitTriggers, const RigidBody* ignore = nullptr);
    // See Physics::overlapBox.
    std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation, bool hitTriggers);
    // Colliders registered and in Bullet, and overlapping pairs (for tests and benchmarks).
    size_t colliderCount() const;
    size_t overlapCount() const;
    // How many times a collider has been taken in by a sync so far (for tests
    // and benchmarks: a collider that changed nothing is not looked at).
    uint64_t colliderSyncs() const;

    // --- registration, for the components ---------------------------------------
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    // The body's Bullet side with its fields applied; null when not registered.
    btRigidBody* prepareBody(RigidBody& body);
    void actionAdded(RigidBody& body, BodyAction& action);
    void actionRemoved(RigidBody& body, BodyAction& action);

    // --- for packages on Bullet (the vehicle) -------------------------------------
    struct SolidRayHit {
        const btCollisionObject* object = nullptr;
        float fraction = 1.f;
        glm::vec3 point{0.f}, normal{0.f};
    };
    // Nearest solid (non-trigger) collider between two points, ignoring
    // everything that belongs to `ignoreBody`; false when there is none.
    // `candidates`: only these objects, gathered by ExactRayTest::gather over
    // a box that holds the ray (null: all of the world).
    static bool castSolidRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                             const btRigidBody* ignoreBody, SolidRayHit& hit,
                             const std::vector<btCollisionObject*>* candidates = nullptr);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
