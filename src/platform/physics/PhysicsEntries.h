#pragma once
// The physics system's record of each registered collider and rigid body and
// the Bullet objects made for them. Internal to src/platform/physics (and read
// by the vehicle's ray queries through ObjectProxy).
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class BodyAction;
class PhysicsWorld;
class RigidBody;
struct BodyEntry;
struct ColliderEntry;

enum class Motion { Static, Kinematic, Dynamic };

// The user pointer of every Bullet collision object we make.
struct ObjectProxy {
    BodyEntry* body = nullptr;  // the body this object is, or rides with
    ColliderEntry* collider =
        nullptr;  // the one collider it stands for; null for a body's compound
    bool trigger = false;
};

// Where a collider's shape lives in Bullet.
enum class ColliderMode {
    Detached,         // not in Bullet (no valid shape, or waiting to be placed)
    Standalone,       // its own static object
    Solid,            // a child of its body's compound shape
    AttachedTrigger,  // its own object, carried along with its body
};

struct ColliderEntry {
    Collider* component = nullptr;
    const Object* sceneObject = nullptr;  // the component's object, fixed for its life
    uint64_t id = 0;  // registration order; orders events
    uint64_t seq = 0;  // place in the system's list: changes are taken in in this order
    bool queued = false;  // waiting to be taken in at the next sync
    ColliderMode mode = ColliderMode::Detached;
    BodyEntry* body = nullptr;  // owner for Solid and AttachedTrigger

    std::unique_ptr<ColliderShape> shape;
    // The field values the shape was built from.
    ShapeParams params{};
    glm::vec3 center{0.f};
    glm::vec3 scale{1.f};
    bool trigger = false;
    uint64_t revision = 0;
    bool shapeBuilt = false;

    uint64_t version = UINT64_MAX;  // transform version last placed

    // Standalone and AttachedTrigger.
    std::unique_ptr<btRigidBody> object;
    PhysicsWorld* world = nullptr;
    ObjectProxy proxy;

    // Solid: place in the body's compound, and pose in the body object's space.
    int childIndex = -1;
    btTransform localPose = btTransform::getIdentity();
};

struct BodyEntry {
    RigidBody* component = nullptr;
    uint64_t id = 0;
    Motion motion = Motion::Dynamic;

    // The compound is declared first so that it outlives the body using it.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    PhysicsWorld* world = nullptr;
    ObjectProxy proxy;

    std::vector<ColliderEntry*> solids;    // compound children, in child order
    std::vector<ColliderEntry*> triggers;  // attached trigger colliders
    bool shapeDirty = true;

    // The settings the Bullet body was built with.
    float mass = 0.f;
    bool kinematic = false;
    bool gravity = true;
    glm::vec3 centerOfMass{0.f};
    bool massErrorLogged = false;

    uint64_t version = UINT64_MAX;  // transform version last synced
    glm::vec3 velocityBefore{0.f};  // velocity at the start of the current step
    std::vector<BodyAction*> attachedActions;
};

// The collider a Bullet object (and, for a compound, its child index) stands for.
inline ColliderEntry* colliderOf(const ObjectProxy& proxy, int childIndex) {
    if (proxy.collider) return proxy.collider;
    if (!proxy.body || proxy.body->solids.empty()) return nullptr;
    const auto& solids = proxy.body->solids;
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return solids.front();
    return solids[static_cast<size_t>(childIndex)];
}

inline const ObjectProxy* proxyOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectProxy*>(object->getUserPointer()) : nullptr;
}

inline Motion motionOf(const ObjectProxy& proxy) {
    return proxy.body ? proxy.body->motion : Motion::Static;
}

}  // namespace engine
