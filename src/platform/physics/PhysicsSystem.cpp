/*
 * Keeps Bullet worlds in step with the engine's colliders and rigid bodies, one world per scene,
 * and turns what they find into component hooks. Changes made by game code are not applied at
 * once: they queue a collider or set ownershipDirty or shapeDirty, and sync() takes them in, first
 * who owns which collider, then the colliders, then the bodies. step() syncs, simulates the worlds
 * one after another, writes the poses of dynamic bodies back to their transforms, collects
 * touching pairs, and sends the events once the last world is done. The ray and box queries of
 * PhysicsSystem sync first too, so they see the transforms as they are now. Entries are owned by
 * the two lists in Impl; maps, queues and Bullet user pointers hold raw pointers to them, so
 * erasing an entry has to clear those first.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BodyAction.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ExactRayTest.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {

// Scale is left out on purpose: a btTransform here carries just position and rotation, and
// buildShape() puts the scale into the shape itself.
btTransform poseOf(const Transform& t) {
    return toBullet(t.position(), t.rotation());
}
btTransform shifted(const glm::vec3& v) {
    return btTransform(btQuaternion::getIdentity(), toBullet(v));
}

// Compares within a tolerance: 1e-10 is a squared length, so origins less than 0.00001 apart count
// as equal. The dot product is taken absolute because q and -q are the same rotation.
bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-7f;
}

// Walks up from o, so an object counts as its own ancestor; a null o gives false.
bool isAncestorOrSelf(const Object* ancestor, const Object* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Removes every element equal to value and keeps the order of the rest.
template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// The name goes to Engine::safeCall() along with the call; deliver() picks the method itself by
// the same kind.
const char* hookName(PhysicsEventKind kind) {
    switch (kind) {
        case PhysicsEventKind::OverlapBegin:
            return "onOverlapBegin";
        case PhysicsEventKind::OverlapStay:
            return "onOverlapStay";
        case PhysicsEventKind::OverlapEnd:
            return "onOverlapEnd";
        case PhysicsEventKind::Contact:
            return "onContact";
    }
    return "";
}

}  // namespace

// Entries are declared before the worlds so that the worlds go first: a
// world takes its remaining objects out on the way, which needs them alive.
struct PhysicsSystem::Impl {
    // Watches the transform of an object with colliders: a move queues them.
    struct ObjectWatch : TransformWatcher {
        Impl* impl = nullptr;
        // The colliders on this one object; they share the watch, because a transform holds one
        // watcher.
        std::vector<ColliderEntry*> entries;
        // Does no physics work here, so moving an object many times between two syncs costs one
        // collider sync.
        void transformMoved(const Transform&) override {
            for (ColliderEntry* ce : entries) impl->queue(*ce);
        }
    };

    // Owns the entries. New ones go to the end with a rising seq and erasing keeps the order, so
    // the list stays sorted by seq. The entries sit on the heap, so pointers to them survive
    // growth of the vector.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    // Colliders to take in at the next sync: new, moved or changed ones.
    std::vector<ColliderEntry*> pending;
    // The transform keeps a raw pointer to its watch, so unwatch() has to clear that before the
    // watch is freed.
    std::unordered_map<const Object*, std::unique_ptr<ObjectWatch>> watches;
    uint64_t nextSeq = 0;
    // Counts the entries sync() has handled, so a caller can see how much work the queue caused.
    uint64_t colliderSyncs = 0;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::unordered_map<const Collider*, ColliderEntry*> colliderMap;
    std::unordered_map<const RigidBody*, BodyEntry*> bodyMap;
    // Holds one body per object. With several on the same object the first one registered stays
    // here, and eraseBody() hands the place on when it goes.
    std::unordered_map<const Object*, BodyEntry*> bodyByObject;
    std::vector<std::unique_ptr<PhysicsWorld>> worlds;
    PhysicsEvents events;
    // Starts at 1 because a physicsId of 0 means that a collider has none yet. Colliders and
    // bodies draw from the same counter.
    uint64_t nextId = 1;
    // Set when a collider may belong to another body than the one it is attached to, or needs
    // attaching again; reassign() clears it.
    bool ownershipDirty = false;
    // Object::sceneMoves() at the last sync: while it stays, a collider that
    // has not moved is still in the scene it was placed in.
    uint64_t sceneMovesSeen = UINT64_MAX;
    // Worked out at the start of sync() and read by syncCollider() during that same sync.
    bool scenesMoved = true;

    // --- worlds ---------------------------------------------------------------------------

    PhysicsWorld& worldFor(Scene* scene) {
        // Makes the world on first use. The returned reference stays valid when more worlds are
        // added, since the vector holds pointers to them.
        for (auto& w : worlds)
            if (w->scene() == scene) return *w;
        worlds.push_back(std::make_unique<PhysicsWorld>(scene));
        return *worlds.back();
    }

    // The active scene's world first, then the persistent one's.
    std::vector<PhysicsWorld*> orderedWorlds() {
        // A fixed order keeps simulation and queries repeatable; raycast() also relies on it to
        // settle ties. Worlds of other scenes follow in the order they were made, and without an
        // engine that is the order for them.
        std::vector<PhysicsWorld*> out;
        Engine* engine = Engine::currentOrNull();
        Scene* first = engine ? &engine->activeScene() : nullptr;
        Scene* second = engine ? &engine->persistentScene() : nullptr;
        for (Scene* s : {first, second})
            for (auto& w : worlds)
                if (w->scene() == s) out.push_back(w.get());
        for (auto& w : worlds)
            if (std::find(out.begin(), out.end(), w.get()) == out.end()) out.push_back(w.get());
        return out;
    }

    // --- colliders ------------------------------------------------------------------------

    void queue(ColliderEntry& ce) {
        // The flag keeps an entry in the queue at most once, so a sync handles it once and
        // eraseCollider() can take it out by value.
        if (ce.queued) return;
        ce.queued = true;
        pending.push_back(&ce);
    }

    // Needs ce.sceneObject to be set. The first collider on an object installs the watch, later
    // ones join it.
    void watch(ColliderEntry& ce) {
        auto& w = watches[ce.sceneObject];
        if (!w) {
            w = std::make_unique<ObjectWatch>();
            w->impl = this;
            const_cast<Object*>(ce.sceneObject)->transform().setWatcher(w.get());
        }
        w->entries.push_back(&ce);
    }

    // The reverse of watch(). The watch goes with the last collider on the object; until then the
    // others still need it.
    void unwatch(ColliderEntry& ce) {
        auto it = watches.find(ce.sceneObject);
        if (it == watches.end()) return;
        eraseValue(it->second->entries, &ce);
        if (!it->second->entries.empty()) return;
        Transform& t = const_cast<Object*>(ce.sceneObject)->transform();
        // Another watcher may have taken the place since, and that one must be left alone.
        if (t.watcher() == it->second.get()) t.setWatcher(nullptr);
        watches.erase(it);
    }

    // The nearest body wins. With bodies on both a car and its door, a collider below the door
    // belongs to the door's body.
    BodyEntry* findOwner(const Object& object) {
        for (const Object* o = &object; o; o = o->parent()) {
            auto it = bodyByObject.find(o);
            if (it != bodyByObject.end()) return it->second;
        }
        return nullptr;
    }

    // Pose of the collider relative to the origin of the body's object, not to its centre of mass;
    // users of the compound add that shift. Reads ce.scale, so buildShape() must have run.
    btTransform localPoseOf(const ColliderEntry& ce, const Object& bodyObject) {
        const Transform& ct = ce.component->transform();
        glm::vec3 offset = ce.component->center() * ce.scale;
        // On the same object the relative rotation is exactly none, so this avoids the rounding of
        // the general path.
        if (&ce.component->object() == &bodyObject) return shifted(offset);
        const Transform& bt = bodyObject.transform();
        glm::quat inverse = glm::inverse(bt.rotation());
        glm::quat relative = glm::normalize(inverse * ct.rotation());
        // Moves the world offset into the body's axes, then adds the collider's own centre turned
        // by the relative rotation. For an unrotated body at (5,0,0) and a collider at (5,2,0)
        // with centre (0,1,0) and scale 2, this gives (0,2,0) + (0,2,0) = (0,4,0).
        glm::vec3 position = inverse * (ct.position() - bt.position()) + relative * offset;
        return toBullet(position, relative);
    }

    btTransform worldPoseOf(const ColliderEntry& ce) {
        return poseOf(ce.component->transform()) * shifted(ce.component->center() * ce.scale);
    }

    // Besides the shape, stores the values it was built from; syncCollider() compares against them
    // to see a change. Replaces the old shape, so the collider must be detached by then, or Bullet
    // would still point at a freed shape.
    void buildShape(ColliderEntry& ce) {
        Collider& c = *ce.component;
        c.shapeParams(ce.params);
        ce.center = c.center();
        ce.trigger = c.isTrigger();
        ce.revision = c.shapeRevision();
        ce.scale = c.transform().lossyScale();
        ce.shape = c.buildShape(ce.scale);
        // Set even if no usable shape came out, so that reassign() does not try again at each
        // pass; a changed parameter does.
        ce.shapeBuilt = true;
    }

    void makeObject(ColliderEntry& ce, BodyEntry* carrier) {
        // Mass 0 makes Bullet treat the object as static. The pose is left to addObjectToWorld().
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, ce.shape->shape.get(),
                                                      btVector3(0, 0, 0));
        ce.object = std::make_unique<btRigidBody>(info);
        int flags = ce.object->getCollisionFlags();
        // A trigger carried by a body is moved along with it, like a kinematic object.
        if (carrier)
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet still finds the contact points of such an object, which collect() needs for
        // overlaps, but does not push anything apart.
        if (ce.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        ce.object->setCollisionFlags(flags);
        ce.proxy = ObjectProxy{carrier, &ce, ce.trigger};
        // This is how contacts and ray hits find their way back to the entry. The proxy lives
        // inside the entry, so it lasts as long as the object does.
        ce.object->setUserPointer(&ce.proxy);
    }

    void addObjectToWorld(ColliderEntry& ce, PhysicsWorld& world) {
        btTransform pose = worldPoseOf(ce);
        // The pose is set before adding, because Bullet works out the broadphase box as the object
        // goes in. With both poses equal there is no movement to derive a velocity from.
        ce.object->setWorldTransform(pose);
        ce.object->setInterpolationWorldTransform(pose);
        world.dynamics().addRigidBody(ce.object.get());
        // Bullet skips a pair when both sides sleep. A carried trigger that stays awake keeps its
        // overlaps with sleeping bodies reported.
        if (ce.mode == ColliderMode::AttachedTrigger)
            ce.object->forceActivationState(DISABLE_DEACTIVATION);
        ce.world = &world;
    }

    // Expects a detached entry whose shape has been built, and chooses the mode from the owner and
    // the trigger flag. Noting the transform version marks the present pose as taken in.
    void attach(ColliderEntry& ce, BodyEntry* owner) {
        Collider& c = *ce.component;
        ce.body = owner;
        ce.version = c.transform().worldVersion();
        if (!ce.shape || !ce.shape->shape) {
            ce.mode = ColliderMode::Detached;
            return;
        }
        if (!owner) {
            ce.mode = ColliderMode::Standalone;
            makeObject(ce, nullptr);
            addObjectToWorld(ce, worldFor(c.object().scene()));
        } else if (!ce.trigger) {
            ce.mode = ColliderMode::Solid;
            ce.localPose = localPoseOf(ce, owner->component->object());
            owner->solids.push_back(&ce);
            // Just marks the body: the compound with this child, and its child index, come from
            // rebuildBody().
            owner->shapeDirty = true;
        } else {
            ce.mode = ColliderMode::AttachedTrigger;
            makeObject(ce, owner);
            owner->triggers.push_back(&ce);
            // A body that has not been built yet has no world; rebuildBody() then adds the trigger
            // when it picks one.
            if (owner->world) addObjectToWorld(ce, *owner->world);
        }
    }

    // Undoes attach() for the mode the entry is in, and can be called on a detached one. The shape
    // is kept, so the entry can be attached elsewhere without building it again.
    void detach(ColliderEntry& ce) {
        switch (ce.mode) {
            case ColliderMode::Standalone:
            case ColliderMode::AttachedTrigger:
                // Out of the world before the object is freed, since the world holds a raw pointer
                // to it.
                if (ce.world) ce.world->dynamics().removeRigidBody(ce.object.get());
                ce.object.reset();
                ce.world = nullptr;
                if (ce.mode == ColliderMode::AttachedTrigger && ce.body)
                    eraseValue(ce.body->triggers, &ce);
                break;
            case ColliderMode::Solid:
                if (ce.body) {
                    // Out of the compound at once: it must not point at a shape about to go.
                    if (ce.body->compound && ce.shape)
                        ce.body->compound->removeChildShape(ce.shape->shape.get());
                    eraseValue(ce.body->solids, &ce);
                    // Removing a child can change the index of another one, so the childIndex
                    // values of the remaining solids no longer count. The flag stops
                    // placeCollider() from using them until the rebuild.
                    ce.body->shapeDirty = true;
                }
                ce.childIndex = -1;
                break;
            case ColliderMode::Detached:
                break;
        }
        ce.mode = ColliderMode::Detached;
        ce.body = nullptr;
    }

    // Goes through the whole collider list but touches just the entries whose mode or owner
    // differs, so bodies with unchanged colliders are not rebuilt. Attaching and detaching do not
    // set the flag again, so clearing it first is enough.
    void reassign() {
        ownershipDirty = false;
        for (auto& entry : colliders) {
            ColliderEntry& ce = *entry;
            // An inactive collider is not attached here; syncCollider() reports it as one to
            // remove.
            if (!ce.component->isActiveAndEnabled()) continue;
            if (!ce.shapeBuilt) buildShape(ce);
            BodyEntry* owner = findOwner(ce.component->object());
            bool placeable = ce.shape && ce.shape->shape;
            // For example, a trigger below a body becomes AttachedTrigger, a solid one there
            // Solid, and either without a body Standalone. Without a usable shape the rest does
            // not matter.
            ColliderMode wanted = !placeable   ? ColliderMode::Detached
                                  : !owner     ? ColliderMode::Standalone
                                  : ce.trigger ? ColliderMode::AttachedTrigger
                                               : ColliderMode::Solid;
            if (ce.mode == wanted && ce.body == owner) continue;
            detach(ce);
            attach(ce, owner);
        }
    }

    // Brings Bullet's copy of the pose up to date for a collider that moved but keeps its owner,
    // shape and world.
    void placeCollider(ColliderEntry& ce) {
        switch (ce.mode) {
            case ColliderMode::Standalone:
            case ColliderMode::AttachedTrigger: {
                btTransform pose = worldPoseOf(ce);
                ce.object->setWorldTransform(pose);
                // A carried trigger keeps its old interpolation pose, so that Bullet sees the
                // change as a kinematic move; a standalone collider simply jumps.
                if (ce.mode == ColliderMode::Standalone)
                    ce.object->setInterpolationWorldTransform(pose);
                // Refreshes the broadphase box now, because a box query can come before the next
                // step and searches by these boxes.
                if (ce.world) ce.world->dynamics().updateSingleAabb(ce.object.get());
                break;
            }
            case ColliderMode::Solid: {
                BodyEntry& be = *ce.body;
                btTransform local = localPoseOf(ce, be.component->object());
                // When a body moves, its child colliders move in the world but not relative to it.
                // This is the usual way out then, and it spares the compound.
                if (sameTransform(local, ce.localPose)) break;
                ce.localPose = local;
                // Moving the child in place is possible while the compound still matches the list
                // of solids. With a rebuild due, the index may be stale, and the rebuild reads the
                // pose anyway.
                if (be.compound && !be.shapeDirty && ce.childIndex >= 0 &&
                    ce.childIndex < be.compound->getNumChildShapes()) {
                    // The compound's origin is the centre of mass: with that at (0,1,0), a local
                    // pose at (0,3,0) puts the child at (0,2,0).
                    be.compound->updateChildTransform(ce.childIndex,
                                                      shifted(-be.centerOfMass) * local, true);
                    if (be.world) be.world->dynamics().updateSingleAabb(be.body.get());
                } else {
                    be.shapeDirty = true;
                }
                break;
            }
            case ColliderMode::Detached:
                break;
        }
    }

    // Takes in what code changed on one collider; false when it must go.
    bool syncCollider(ColliderEntry& ce) {
        Collider& c = *ce.component;
        if (!c.isActiveAndEnabled()) return false;
        ShapeParams params{};
        c.shapeParams(params);
        // Compared by version number, so a collider that was queued without moving skips the pose
        // work below.
        const Transform& t = ce.sceneObject->transform();
        uint64_t version = t.worldVersion();
        bool moved = version != ce.version;
        // The scale is read just for a moved transform. A new centre or trigger flag counts as a
        // change of shape too, as it affects the placement or the kind of object.
        bool changed = !ce.shapeBuilt || params != ce.params || c.center() != ce.center ||
                       c.isTrigger() != ce.trigger || c.shapeRevision() != ce.revision ||
                       (moved && t.lossyScale() != ce.scale);
        if (changed) {
            // Detached first, since buildShape() frees the shape that the world or the compound
            // still uses. The reassign() that follows in sync() attaches it again and notes the
            // new version.
            detach(ce);
            buildShape(ce);
            ownershipDirty = true;
            return true;
        }
        // Only a standalone collider is moved between worlds here; solids and carried triggers
        // follow their body in rebuildBody().
        if (ce.mode == ColliderMode::Standalone && ce.world && (moved || scenesMoved) &&
            ce.world->scene() != c.object().scene()) {
            detach(ce);
            ownershipDirty = true;
            return true;
        }
        if (!moved) return true;
        ce.version = version;
        // A move may come from a new parent. A collider whose body is no longer above it, or a
        // free one that now has a body above it, needs another owner, which reassign() finds.
        if (ce.body ? !isAncestorOrSelf(&ce.body->component->object(), &c.object())
                    : findOwner(c.object()) != nullptr) {
            ownershipDirty = true;
            return true;
        }
        placeCollider(ce);
        return true;
    }

    // The order matters: detach() still needs the shape and the body, and the queue, the watch and
    // the map must let go before the last line frees the entry. Its pairs are dropped without an
    // overlap end.
    void eraseCollider(ColliderEntry* ce) {
        detach(*ce);
        unwatch(*ce);
        if (ce->queued) eraseValue(pending, ce);
        events.forget(ce->id);
        colliderMap.erase(ce->component);
        colliders.erase(std::find_if(colliders.begin(), colliders.end(),
                                     [ce](const auto& e) { return e.get() == ce; }));
    }

    // --- bodies ---------------------------------------------------------------------------

    void attachActions(BodyEntry& be) {
        // Needs the body to be in a world. The list of what was attached is kept apart from the
        // component's own, so detaching undoes exactly what was done here.
        for (BodyAction* action : be.component->actions()) {
            action->attachToBody(be.world->dynamics(), *be.body);
            be.attachedActions.push_back(action);
        }
    }

    void detachActions(BodyEntry& be) {
        // The list is emptied before the actions are called, so a call to actionRemoved() from one
        // of them finds nothing left to detach.
        std::vector<BodyAction*> actions = std::move(be.attachedActions);
        be.attachedActions.clear();
        for (BodyAction* action : actions) action->detachFromBody(be.world->dynamics());
    }

    // Actions leave first, as they are handed the world the body is still in. The btRigidBody is
    // kept, so rebuildBody() can put it into a world again.
    void takeOutOfWorld(BodyEntry& be) {
        if (!be.world || !be.body) return;
        detachActions(be);
        be.world->dynamics().removeRigidBody(be.body.get());
        be.world = nullptr;
    }

    // The settings are plain fields without a notification, so each sync compares them with what
    // rebuildBody() last used. Drag is absent because prepareForStep() reads it afresh.
    bool settingsChanged(const BodyEntry& be) const {
        const RigidBody& rb = *be.component;
        return rb.mass != be.mass || rb.isKinematic != be.kinematic ||
               rb.useGravity != be.gravity || rb.centerOfMass != be.centerOfMass;
    }

    // Makes a new compound from the current solids and applies the settings, but reuses an
    // existing btRigidBody, so pointers to it stay valid and its velocity carries over. The body
    // is out of its world while mass, flags and shape change, because Bullet sorts it by them when
    // it is added.
    void rebuildBody(BodyEntry& be) {
        RigidBody& rb = *be.component;
        Object& object = rb.object();
        PhysicsWorld& world = worldFor(object.scene());
        bool existed = be.body != nullptr;
        Motion before = be.motion;
        // Velocities set before there was a Bullet body wait in these fields; an existing body's
        // own velocities replace them below.
        btVector3 linear = toBullet(rb.pendingVelocity),
                  angular = toBullet(rb.pendingAngularVelocity);
        if (existed) {
            linear = be.body->getLinearVelocity();
            angular = be.body->getAngularVelocity();
            takeOutOfWorld(be);
        }

        glm::vec3 com = rb.centerOfMass;
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(be.solids.size()));
        for (size_t i = 0; i < be.solids.size(); ++i) {
            ColliderEntry& ce = *be.solids[i];
            ce.localPose = localPoseOf(ce, object);
            ce.childIndex = static_cast<int>(i);
            // Bullet takes the origin of a body's shape as its centre of mass, so the children
            // shift the other way: with the centre at (0,-0.5,0), a collider at the object's
            // origin lands at (0,0.5,0). Adding them in list order makes the child index equal to
            // i.
            compound->addChildShape(shifted(-com) * ce.localPose, ce.shape->shape.get());
        }

        float mass = rb.mass;
        // Written as a negation so that NaN is caught as well. The error is logged once per entry,
        // not at each rebuild.
        if (!(mass > 0.f)) {
            if (!be.massErrorLogged)
                Log::error(object.path() + ": RigidBody.mass must be above 0; using 1");
            be.massErrorLogged = true;
            mass = 1.f;
        }
        bool kinematic = rb.isKinematic;
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (be.solids.empty()) {
                // A solid ball has 2/5 m r²; with r = 0.5 that is 0.1 m, so a mass of 10 gives 1.
                // An empty compound has no extent to compute it from, and Bullet does not turn a
                // body with zero inertia.
                float i = 0.1f * mass;  // a 1 m ball
                inertia.setValue(i, i, i);
            } else {
                compound->calculateLocalInertia(mass, inertia);
            }
        }
        if (!existed) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
            be.body = std::make_unique<btRigidBody>(info);
            be.proxy = ObjectProxy{&be, nullptr, false};
            be.body->setUserPointer(&be.proxy);
        } else {
            // The body gets the new shape before the next line frees the old compound, so it does
            // not point at a freed one in between.
            be.body->setCollisionShape(compound.get());
        }
        be.compound = std::move(compound);

        btRigidBody& body = *be.body;
        if (kinematic)
            body.setMassProps(0, btVector3(0, 0, 0));
        else
            body.setMassProps(mass, inertia);
        // Done after setMassProps(), which marks a body of mass 0 as static; a kinematic one must
        // not keep that flag.
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        // Bullet's own damping stays off because prepareForStep() applies drag.
        body.setDamping(0, 0);
        // Without this flag the world would set its gravity on the body as it is added.
        body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                    : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);

        btTransform pose = poseOf(object.transform()) * shifted(com);
        // Bullet's pose is that of the centre of mass; writeBack() takes the shift out again.
        // Setting both poses keeps the rebuild from looking like a move.
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        be.motion = kinematic ? Motion::Kinematic
                              : Motion::Dynamic;  // the pair filter reads it while adding
        world.dynamics().addRigidBody(&body);
        be.world = &world;
        // Comes after setMassProps(), because Bullet stores gravity as a force worked out from the
        // mass.
        body.setGravity(rb.useGravity && !kinematic ? btVector3(0, PhysicsWorld::gravity, 0)
                                                    : btVector3(0, 0, 0));
        if (kinematic || !rb.actions().empty()) {
            // A sleeping body would ignore what its actions do, and a kinematic one has to follow
            // its transform at any time. Forced here and below because Bullet's plain setter does
            // not leave this state again.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        // A body that changes between kinematic and dynamic starts at rest, so one that was frozen
        // in flight does not shoot off when released. A first build keeps its pending velocity
        // unless it is kinematic.
        if (kinematic || (existed && before != be.motion)) linear = angular = btVector3(0, 0, 0);
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
        rb.pendingVelocity = rb.pendingAngularVelocity = glm::vec3(0.f);

        // Stores the value as set, not the replacement: with rb.mass at 0, a stored 1 would differ
        // at each sync and rebuild the body every time.
        be.mass = rb.mass;
        be.kinematic = kinematic;
        be.gravity = rb.useGravity;
        be.centerOfMass = com;
        be.shapeDirty = false;
        // Keeps syncBody() from treating the pose just used as a new move.
        be.version = object.transform().worldVersion();

        for (ColliderEntry* ce : be.triggers) {
            // Triggers already in this world stay there untouched; those of a body that changed
            // scene, or that was not built until now, are put in here.
            if (ce->world == &world) continue;
            if (ce->world) ce->world->dynamics().removeRigidBody(ce->object.get());
            ce->proxy.body = &be;
            addObjectToWorld(*ce, world);
        }
        // Last, because the actions are given a body that is complete and in its world.
        attachActions(be);
    }

    // Puts the Bullet body where code has moved the transform. Velocity is left alone, so a moved
    // body keeps its speed.
    void teleport(BodyEntry& be, uint64_t version) {
        const RigidBody& rb = *be.component;
        btTransform pose = poseOf(rb.transform()) * shifted(be.centerOfMass);
        be.body->setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the start of the move, so
        // that Bullet gives it the velocity of that move.
        if (be.motion == Motion::Dynamic) {
            be.body->setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise hang in its new place without falling.
            be.body->activate(true);
        }
        if (be.world && !PhysicsWorld::collidesWithNothing(*be.body))
            be.world->dynamics().updateSingleAabb(be.body.get());
        be.version = version;
    }

    // Takes in what code changed on one body; false when it must go.
    bool syncBody(BodyEntry& be) {
        RigidBody& rb = *be.component;
        if (!rb.isActiveAndEnabled()) return false;
        bool wrongWorld = be.world && be.world->scene() != rb.object().scene();
        // A body without an object or a world, one with changed solids or settings, and one whose
        // object changed scene all go the same way through a full rebuild.
        if (!be.body || !be.world || be.shapeDirty || wrongWorld || settingsChanged(be))
            rebuildBody(be);
        // Read after a possible rebuild, which notes the version. writeBack() notes it too, so a
        // difference means that something else moved the transform.
        uint64_t version = rb.transform().worldVersion();
        if (version != be.version) teleport(be, version);
        return true;
    }

    void eraseBody(BodyEntry* be) {
        // A copy, because detach() takes entries out of the body's own lists while this loop runs.
        std::vector<ColliderEntry*> carried = be->solids;
        carried.insert(carried.end(), be->triggers.begin(), be->triggers.end());
        for (ColliderEntry* ce : carried) detach(*ce);
        // The freed colliders may belong to a body further up or stand alone now; the next
        // reassign() decides.
        if (!carried.empty()) ownershipDirty = true;
        takeOutOfWorld(*be);
        be->component->pendingVelocity = be->component->pendingAngularVelocity = glm::vec3(0.f);
        // Fetched now, since the entry is gone by the time the map is searched.
        const Object* object = &be->component->object();
        bodyMap.erase(be->component);
        bodies.erase(std::find_if(bodies.begin(), bodies.end(),
                                  [be](const auto& e) { return e.get() == be; }));
        auto it = bodyByObject.find(object);
        if (it != bodyByObject.end() && it->second == be) {
            bodyByObject.erase(it);
            // Another body on the same object takes its place, the earliest registered one left.
            for (auto& other : bodies)
                if (&other->component->object() == object) {
                    bodyByObject[object] = other.get();
                    break;
                }
        }
    }

    // --- the step -------------------------------------------------------------------------

    void sync() {
        // Reads the counter once per sync, so the scene check in syncCollider() is done for
        // unmoved colliders just when some object changed scene.
        scenesMoved = Object::sceneMoves() != sceneMovesSeen;
        sceneMovesSeen = Object::sceneMoves();
        // Comes first so that new colliders have a shape and an owner before they are compared
        // with their components below.
        if (ownershipDirty) reassign();
        // An object moved to another scene takes its colliders to another world.
        if (scenesMoved)
            for (auto& ce : colliders) queue(*ce);
        // Only the colliders that moved or changed, in the order of the list
        // (the order Bullet is told of them stays the same every run).
        std::vector<ColliderEntry*> work;
        // The queue is emptied before the work starts, so whatever is queued during it waits for
        // the next sync.
        work.swap(pending);
        std::sort(work.begin(), work.end(),
                  [](const ColliderEntry* a, const ColliderEntry* b) { return a->seq < b->seq; });
        // Removal waits until the loop is over, because it frees entries that the work list still
        // points at.
        std::vector<Collider*> goneColliders;
        for (ColliderEntry* ce : work) {
            ce->queued = false;
            ++colliderSyncs;
            if (!syncCollider(*ce)) goneColliders.push_back(ce->component);
        }
        for (Collider* c : goneColliders) eraseCollider(colliderMap.at(c));
        // Attaches what syncCollider() detached or marked, before the bodies look at their solids.
        if (ownershipDirty) reassign();
        std::vector<RigidBody*> goneBodies;
        // Bodies follow the colliders, since those decide which compounds are dirty.
        for (auto& be : bodies)
            if (!syncBody(*be)) goneBodies.push_back(be->component);
        for (RigidBody* rb : goneBodies) eraseBody(bodyMap.at(rb));
        // A removed body frees its colliders. If a child's body is disabled, its box may now join
        // the parent's body, whose compound has to be rebuilt before anything is simulated.
        if (ownershipDirty) {
            reassign();
            for (auto& be : bodies)
                if (be->shapeDirty) syncBody(*be);
        }
    }

    void prepareForStep(BodyEntry& be, float seconds) {
        btRigidBody& body = *be.body;
        // Kept from before drag, actions and the solver, because after the step the velocity
        // already contains the bounce; contacts report the speed of the approach.
        be.velocityBefore = toGlm(body.getLinearVelocity());
        if (be.motion != Motion::Dynamic) return;
        const RigidBody& rb = *be.component;
        // Drag 0.5 over 0.02 s leaves 0.99 of the speed. The floor at 0 matters for large values:
        // drag 100 would give 1 - 2 = -1 and reverse the motion.
        if (rb.drag > 0)
            body.setLinearVelocity(body.getLinearVelocity() *
                                   std::max(0.f, 1.f - rb.drag * seconds));
        if (rb.angularDrag > 0)
            body.setAngularVelocity(body.getAngularVelocity() *
                                    std::max(0.f, 1.f - rb.angularDrag * seconds));
    }

    // Kinematic bodies are skipped: their transform drives Bullet, not the other way round.
    void writeBack(BodyEntry& be) {
        if (be.motion != Motion::Dynamic) return;
        btTransform pose = be.body->getWorldTransform() * shifted(-be.centerOfMass);
        Transform& t = be.component->transform();
        t.setPose(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Noted after setPose(), or the next sync would take the result of the simulation for a
        // move by code and teleport the body.
        be.version = t.worldVersion();
        t.notePhysicsStepPose();
    }

    // Reads the contact points Bullet holds after a step. Colliders in the same pair may give
    // several samples; PhysicsEvents groups them by key.
    void collect(PhysicsWorld& world) {
        btCollisionDispatcher& dispatcher = world.dispatcher();
        int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            // Bullet keeps a manifold while the boxes of two objects overlap, even if the shapes
            // do not touch.
            if (points == 0) continue;
            const ObjectProxy* pa = proxyOf(m->getBody0());
            const ObjectProxy* pb = proxyOf(m->getBody1());
            if (!pa || !pb) continue;
            // A trigger pair of two single colliders: one sample, its nearest point.
            ColliderEntry* ca = pa->collider;
            ColliderEntry* cb = pb->collider;
            // Both proxies name a collider when neither object is a body's compound, so the points
            // need not be told apart.
            if (ca && cb && ca != cb && (ca->trigger || cb->trigger)) {
                float distance = m->getContactPoint(0).getDistance();
                for (int j = 1; j < points; ++j)
                    distance = std::min(distance, m->getContactPoint(j).getDistance());
                events.overlapSample(*ca->component, ca->id, *cb->component, cb->id, distance);
                continue;
            }
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // A body's compound holds several colliders, so each point is resolved by its
                // child index: one manifold can cover two wheels of the same car.
                ca = colliderOf(*pa, pt.m_index0);
                cb = colliderOf(*pb, pt.m_index1);
                if (!ca || !cb || ca == cb) continue;
                float distance = pt.getDistance();
                if (ca->trigger || cb->trigger) {
                    events.overlapSample(*ca->component, ca->id, *cb->component, cb->id, distance);
                } else {
                    // A collider without a body does not move under physics and counts as at rest.
                    glm::vec3 va = ca->body ? ca->body->velocityBefore : glm::vec3(0.f);
                    glm::vec3 vb = cb->body ? cb->body->velocityBefore : glm::vec3(0.f);
                    // Bullet's normal on B points from B towards A, which is the direction
                    // contactSample() asks for with the sides in this order.
                    events.contactSample(*ca->component, ca->id, va, *cb->component, cb->id, vb,
                                         toGlm(pt.getPositionWorldOnB()),
                                         toGlm(pt.m_normalWorldOnB), distance,
                                         pt.getAppliedImpulse());
                }
            }
        }
    }

    void step(float seconds) {
        sync();
        // Once for all worlds, because finishStep() compares the samples of the whole step with
        // the step before.
        events.beginStep();
        for (PhysicsWorld* world : orderedWorlds()) {
            std::vector<BodyEntry*> inWorld;
            for (auto& be : bodies)
                if (be->world == world && be->body) inWorld.push_back(be.get());
            for (BodyEntry* be : inWorld) prepareForStep(*be, seconds);
            // A loop of its own, so that velocityBefore is stored for every body of the world
            // before the first action can change a velocity.
            for (BodyEntry* be : inWorld)
                for (BodyAction* action : be->attachedActions) action->beforeSimulation(seconds);
            world->step(seconds);
            // Before the second round of actions, so that they find the transforms at the new
            // poses.
            for (BodyEntry* be : inWorld) writeBack(*be);
            for (BodyEntry* be : inWorld)
                for (BodyAction* action : be->attachedActions) action->afterSimulation(seconds);
            collect(*world);
        }
        // Hooks run after the loops over worlds and manifolds, so they can remove colliders or
        // bodies without pulling them from under those loops.
        dispatch(events.finishStep());
    }

    // --- events ---------------------------------------------------------------------------

    bool registered(const Ref<Collider>& c, uint64_t id) const {
        // The entry must still be there with the id the event was keyed by; a collider that was
        // destroyed, disabled or removed since does not pass.
        Collider* collider = c.get();
        if (!collider || !collider->isActiveAndEnabled()) return false;
        auto it = colliderMap.find(collider);
        return it != colliderMap.end() && it->second->id == id;
    }

    bool alive(const PhysicsEvent& e) const {
        if (!registered(e.a, e.key.first) || !registered(e.b, e.key.second)) return false;
        // If a hook disables a collider and enables it again, it is registered under the same id,
        // but its pairs were forgotten. Begin and stay events for such a pair are then dropped.
        if (e.kind == PhysicsEventKind::OverlapBegin || e.kind == PhysicsEventKind::OverlapStay)
            return events.overlapping(e.key);
        return true;
    }

    // Sends one side of an event to its collider's object and, for a collider
    // on a child of a body, to the body's object. False once the event died.
    bool deliver(const PhysicsEvent& e, Collider& self, Collider& other, Contact* contact) {
        // Both colliders must still be registered, which dispatch() checks before each call. Held
        // as Ref because a hook may destroy the target while the loop below runs.
        Ref<Object> targets[2] = {&self.object(), nullptr};
        ColliderEntry* entry = colliderMap.at(&self);
        // If the collider sits on the body's own object the second target stays empty, so its
        // components are not told twice.
        if (entry->body && &entry->body->component->object() != &self.object())
            targets[1] = &entry->body->component->object();
        Engine& engine = Engine::current();
        const char* hook = hookName(e.kind);
        for (const Ref<Object>& target : targets) {
            // Goes by index and reads the size anew each time, because a hook may add or remove
            // components.
            for (size_t i = 0; target && i < target->allComponents().size(); ++i) {
                // Checked before each component, as the hook of the one before may have ended the
                // event.
                if (!alive(e)) return false;
                Component* c = target->allComponents()[i].get();
                if (!c->isActiveAndEnabled()) continue;
                engine.safeCall(*c, hook, [&] {
                    switch (e.kind) {
                        case PhysicsEventKind::OverlapBegin:
                            c->onOverlapBegin(other);
                            break;
                        case PhysicsEventKind::OverlapStay:
                            c->onOverlapStay(other);
                            break;
                        case PhysicsEventKind::OverlapEnd:
                            c->onOverlapEnd(other);
                            break;
                        case PhysicsEventKind::Contact:
                            // The pointer is set for contact events and null for the other kinds,
                            // which do not read it.
                            c->onContact(*contact);
                            break;
                    }
                });
            }
        }
        return alive(e);
    }

    void dispatch(const std::vector<PhysicsEvent>& list) {
        for (const PhysicsEvent& e : list) {
            // Hooks of earlier events in the list may have removed a collider of this one.
            if (!alive(e)) continue;
            Collider& a = *e.a.get();
            Collider& b = *e.b.get();
            if (e.kind == PhysicsEventKind::Contact) {
                Contact forA{&a, &b, e.point, e.normal, e.relativeVelocity, e.impulse};
                // The same contact seen from the other side: if a ball gets the normal (0,1,0)
                // from the floor, the floor gets (0,-1,0). Point and impulse are the same for
                // both.
                Contact forB{&b, &a, e.point, -e.normal, -e.relativeVelocity, e.impulse};
                if (deliver(e, a, b, &forA)) deliver(e, b, a, &forB);
            } else if (deliver(e, a, b, nullptr)) {
                deliver(e, b, a, nullptr);
            }
        }
    }

    // --- scenes ---------------------------------------------------------------------------

    void dropScene(Scene& scene) {
        // Collects first and erases after, since erasing changes the lists. Colliders go before
        // bodies, so that a body does not free colliders that are leaving too, and the world goes
        // when its contents are out.
        std::vector<ColliderEntry*> goneColliders;
        for (auto& ce : colliders)
            if (ce->component->object().scene() == &scene) goneColliders.push_back(ce.get());
        for (ColliderEntry* ce : goneColliders) eraseCollider(ce);
        std::vector<BodyEntry*> goneBodies;
        for (auto& be : bodies)
            if (be->component->object().scene() == &scene) goneBodies.push_back(be.get());
        for (BodyEntry* be : goneBodies) eraseBody(be);
        worlds.erase(std::remove_if(worlds.begin(), worlds.end(),
                                    [&](const auto& w) { return w->scene() == &scene; }),
                     worlds.end());
    }
};

// --- the system ---------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to destroy it.
PhysicsSystem::~PhysicsSystem() = default;

// Null when there is no engine, so callers have to check.
PhysicsSystem* PhysicsSystem::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::frameStart() {
    // Only bodies that physics moves are drawn blended; a pose set by code restarts the blend.
    for (auto& be : impl_->bodies) {
        Transform& t = be->component->transform();
        if (be->body && be->motion == Motion::Dynamic)
            t.restartBlendIfMoved();
        else
            t.stopBlend();
    }
}

void PhysicsSystem::physicsStep(float seconds) {
    impl_->step(seconds);
}
void PhysicsSystem::sceneLoaded(Scene& scene) {
    impl_->worldFor(&scene);
}
void PhysicsSystem::sceneUnloading(Scene& scene) {
    impl_->dropScene(scene);
}

// Components of other types pass through, and the remove functions ignore what is not registered.
void PhysicsSystem::componentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component)) removeCollider(*c);
    if (auto* rb = dynamic_cast<RigidBody*>(&component)) removeBody(*rb);
}

void PhysicsSystem::sync() {
    impl_->sync();
}

// Leaves out entries that have no usable shape or have not been attached by a sync yet.
size_t PhysicsSystem::colliderCount() const {
    return static_cast<size_t>(
        std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                      [](const auto& ce) { return ce->mode != ColliderMode::Detached; }));
}

uint64_t PhysicsSystem::colliderSyncs() const {
    return impl_->colliderSyncs;
}

// Just queues the collider; the next sync compares it with its component and finds what changed.
void PhysicsSystem::colliderChanged(Collider& collider) {
    auto it = impl_->colliderMap.find(&collider);
    if (it != impl_->colliderMap.end()) impl_->queue(*it->second);
}

size_t PhysicsSystem::overlapCount() const {
    return impl_->events.overlapCount();
}

void PhysicsSystem::addCollider(Collider& collider) {
    if (impl_->colliderMap.count(&collider)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->component = &collider;
    entry->sceneObject = &collider.object();
    // The id stays with the component, so a collider that is disabled and enabled again keeps its
    // place in the order of events.
    if (collider.physicsId == 0) collider.physicsId = impl_->nextId++;
    entry->id = collider.physicsId;
    entry->seq = impl_->nextSeq++;
    impl_->watch(*entry);
    impl_->queue(*entry);
    impl_->colliderMap[&collider] = entry.get();
    impl_->colliders.push_back(std::move(entry));
    // Makes the next sync run reassign(), which builds the shape and attaches the collider.
    impl_->ownershipDirty = true;
}

void PhysicsSystem::removeCollider(Collider& collider) {
    auto it = impl_->colliderMap.find(&collider);
    if (it != impl_->colliderMap.end()) impl_->eraseCollider(it->second);
}

void PhysicsSystem::addBody(RigidBody& body) {
    if (impl_->bodyMap.count(&body)) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->component = &body;
    entry->id = impl_->nextId++;
    impl_->bodyMap[&body] = entry.get();
    // emplace() leaves an earlier body on the same object in place.
    impl_->bodyByObject.emplace(&body.object(), entry.get());
    impl_->bodies.push_back(std::move(entry));
    // Colliders on this object or below it may belong to the new body now.
    impl_->ownershipDirty = true;
}

void PhysicsSystem::removeBody(RigidBody& body) {
    body.transform().stopBlend();
    auto it = impl_->bodyMap.find(&body);
    if (it != impl_->bodyMap.end()) impl_->eraseBody(it->second);
}

// Gives the Bullet body brought up to date, or null if it is not registered. One body is synced
// alone when ownership is settled; otherwise its list of solids may be wrong and a full sync is
// needed.
btRigidBody* PhysicsSystem::prepareBody(RigidBody& body) {
    auto it = impl_->bodyMap.find(&body);
    if (it == impl_->bodyMap.end()) return nullptr;
    BodyEntry& be = *it->second;
    if (impl_->ownershipDirty || !be.body)
        impl_->sync();
    else
        impl_->syncBody(be);
    // Looked up again, because the full sync may have erased an inactive body and its entry.
    it = impl_->bodyMap.find(&body);
    return it == impl_->bodyMap.end() ? nullptr : it->second->body.get();
}

void PhysicsSystem::actionAdded(RigidBody& body, BodyAction& action) {
    auto it = impl_->bodyMap.find(&body);
    // Built again at the next sync, with the action attached.
    if (it != impl_->bodyMap.end()) it->second->shapeDirty = true;
}

// Detaches at once rather than at the next sync, so Bullet does not keep using an action that may
// be about to go. One that was not attached yet needs nothing.
void PhysicsSystem::actionRemoved(RigidBody& body, BodyAction& action) {
    auto it = impl_->bodyMap.find(&body);
    if (it == impl_->bodyMap.end()) return;
    BodyEntry& be = *it->second;
    auto found = std::find(be.attachedActions.begin(), be.attachedActions.end(), &action);
    if (found == be.attachedActions.end()) return;
    be.attachedActions.erase(found);
    if (be.world) action.detachFromBody(be.world->dynamics());
}

std::optional<RaycastHit> PhysicsSystem::raycast(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 bool hitTriggers, const RigidBody* ignore) {
    float length = glm::length(direction);
    // The negated comparisons turn away NaN along with zero and negative values.
    if (!(maxDistance > 0.f) || !(length > 1e-6f) || !std::isfinite(length) ||
        !std::isfinite(maxDistance))
        return std::nullopt;
    impl_->sync();
    glm::vec3 d = direction / length;
    // With the direction made unit length, the hit fraction times maxDistance is the distance:
    // direction (0,0,2), a maximum of 10 and a fraction of 0.25 give 2.5.
    btVector3 from = toBullet(origin), to = toBullet(origin + d * maxDistance);
    auto ignored = ignore ? impl_->bodyMap.find(ignore) : impl_->bodyMap.end();
    BodyEntry* ignoreEntry = ignored != impl_->bodyMap.end() ? ignored->second : nullptr;
    std::optional<RaycastHit> best;
    // Above the largest fraction on the ray, 1, so the first hit is taken whatever it is.
    float bestFraction = 2.f;
    for (PhysicsWorld* world : impl_->orderedWorlds()) {
        RayQuery query(hitTriggers, ignoreEntry);
        ExactRayTest::run(world->dynamics(), from, to, query);
        // On a tie the earlier world keeps the hit, so the active scene comes before the
        // persistent one.
        if (!query.hasHit() || query.m_closestHitFraction >= bestFraction) continue;
        const ObjectProxy* proxy = proxyOf(query.m_collisionObject);
        ColliderEntry* ce = proxy ? colliderOf(*proxy, query.childIndex) : nullptr;
        if (!ce) continue;
        bestFraction = query.m_closestHitFraction;
        RaycastHit hit;
        hit.collider = ce->component;
        hit.distance = bestFraction * maxDistance;
        hit.point = origin + d * hit.distance;
        btVector3 n = query.normal;
        // A hit without a usable normal gets one that faces back along the ray.
        hit.normal = n.length2() > 0 ? toGlm(n.normalized()) : -d;
        best = hit;
    }
    return best;
}

std::vector<Collider*> PhysicsSystem::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, bool hitTriggers) {
    std::vector<Collider*> found;
    // Also rejects NaN, which fails the comparison.
    if (!(halfExtents.x > 0.f && halfExtents.y > 0.f && halfExtents.z > 0.f)) return found;
    impl_->sync();
    btBoxShape box(toBullet(halfExtents));
    // The probe is not added to a world; contactTest() checks it against the objects there, and it
    // can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(toBullet(center, rotation));
    // Keeps every collider with a point inside the box (not those only within Bullet's margin).
    struct Collect : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        bool hitTriggers = false;
        std::vector<Collider*>* found = nullptr;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet also reports points that are merely close, with a distance of 0 or more; a
            // negative one means real penetration.
            if (point.getDistance() >= 0.f) return 0;
            // Bullet may pass the two objects in either order, so the side that is not the probe
            // is looked up.
            bool probeFirst = a->getCollisionObject() == probe;
            const ObjectProxy* proxy = proxyOf((probeFirst ? b : a)->getCollisionObject());
            ColliderEntry* entry = proxy ? colliderOf(*proxy, probeFirst ? indexB : indexA) : nullptr;
            if (!entry || (entry->trigger && !hitTriggers)) return 0;
            // A collider can give several points, but is listed once.
            if (std::find(found->begin(), found->end(), entry->component) == found->end())
                found->push_back(entry->component);
            return 0;
        }
    } collect;
    collect.probe = &probe;
    collect.hitTriggers = hitTriggers;
    collect.found = &found;
    for (PhysicsWorld* world : impl_->orderedWorlds()) world->dynamics().contactTest(&probe, collect);
    return found;
}

// Unlike raycast(), searches the given world or just the candidates, passes over triggers and does
// not sync first, so it sees the poses Bullet has now. On a miss it returns false and leaves hit
// as it was.
bool PhysicsSystem::castSolidRay(btCollisionWorld& world, const btVector3& from,
                                 const btVector3& to, const btRigidBody* ignoreBody,
                                 SolidRayHit& hit, const std::vector<btCollisionObject*>* candidates) {
    const ObjectProxy* ignore = proxyOf(ignoreBody);
    RayQuery query(false, ignore ? ignore->body : nullptr);
    if (candidates)
        ExactRayTest::run(*candidates, from, to, query);
    else
        ExactRayTest::run(world, from, to, query);
    if (!query.hasHit()) return false;
    hit.object = query.m_collisionObject;
    hit.fraction = query.m_closestHitFraction;
    hit.point = toGlm(from.lerp(to, hit.fraction));
    btVector3 n = query.normal;
    // Falls back to straight up if the hit has no usable normal.
    hit.normal = n.length2() > 0 ? toGlm(n.normalized()) : glm::vec3(0, 1, 0);
    return true;
}

// --- Physics ------------------------------------------------------------------------------

glm::vec3 Physics::gravity() {
    // The same constant that rebuildBody() gives to bodies.
    return {0.f, PhysicsWorld::gravity, 0.f};
}

std::vector<Collider*> Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                          const glm::quat& rotation, bool hitTriggers) {
    PhysicsSystem* system = PhysicsSystem::current();
    // Without a running physics system the result is empty, the same as finding nothing.
    if (!system) return {};
    return system->overlapBox(center, halfExtents, rotation, hitTriggers);
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, bool hitTriggers, const RigidBody* ignore) {
    PhysicsSystem* system = PhysicsSystem::current();
    if (!system) return std::nullopt;
    return system->raycast(origin, direction, maxDistance, hitTriggers, ignore);
}

}  // namespace engine
