/*
 * Casts a ray through a Bullet world, or through a list of objects gathered beforehand, and
 * reports hits to a Bullet ray callback. Both ways drive the same walker, which filters each
 * object, opens compounds and sends a shape either to the slab test for boxes or to Bullet's own
 * ray test. The callback's closest hit fraction is the state they share: an accepted hit may lower
 * it, and later candidates are measured against it.
 */
#include "platform/physics/ExactRayTest.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Passes a hit on one child of a compound on with the child's index, as
// Bullet's own compound ray test does.
struct ChildResult : btCollisionWorld::RayResultCallback {
    // Starts from the outer callback's closest fraction, so that a child farther away than a hit
    // already found is not reported.
    ChildResult(btCollisionWorld::RayResultCallback& outer, int index) : outer(outer), index(index) {
        m_closestHitFraction = outer.m_closestHitFraction;
        m_flags = outer.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return outer.needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = index;
        // A triangle mesh child brings its own part and triangle numbers, which are kept. The info
        // lives only for this call, so a callback that wants it later must copy it.
        if (!result.m_localShapeInfo) result.m_localShapeInfo = &info;
        btScalar fraction = outer.addSingleResult(result, normalInWorldSpace);
        // Copied back so that the rest of this child's test is measured against the new closest
        // hit.
        m_closestHitFraction = outer.m_closestHitFraction;
        return fraction;
    }
    btCollisionWorld::RayResultCallback& outer;
    int index;
};

struct Walk : btBroadphaseRayCallback {
    Walk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
        : from(from), to(to), callback(callback) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        // The broadphase's cached ray data, set as btCollisionWorld::rayTest does.
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse instead of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction has unit length, so this is the length of the ray.
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        return test(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }

    // False once nothing can be nearer.
    bool test(btCollisionObject* object) {
        // No hit can come before fraction 0; the run over a list breaks off on this false.
        if (callback.m_closestHitFraction == 0) return false;
        if (!callback.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            testBox(object, *static_cast<const btBoxShape*>(shape), pose, -1);
        } else if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                // Child transforms are relative to the compound. A child that is itself a compound
                // goes whole to Bullet's test.
                btTransform childPose = pose * compound->getChildTransform(i);
                if (child->getShapeType() == BOX_SHAPE_PROXYTYPE)
                    testBox(object, *static_cast<const btBoxShape*>(child), childPose, i);
                else
                    bulletTest(object, child, childPose, i);
            }
        } else {
            bulletTest(object, shape, pose, -1);
        }
        return true;
    }

    // Bullet's own ray test of one shape; `child` is its place in a compound, or -1.
    void bulletTest(btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose,
                    int child) {
        if (child < 0) {
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, pose, callback);
        } else {
            ChildResult result(callback, child);
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, pose, result);
        }
    }

    void testBox(btCollisionObject* object, const btBoxShape& box, const btTransform& pose, int child) {
        btScalar fraction;
        btVector3 normal;
        switch (ExactRayTest::hitBox(box, pose, from, to, fraction, normal)) {
            case ExactRayTest::BoxHit::Miss:
                return;
            case ExactRayTest::BoxHit::StartsInside:
                // The slab test gives no entry face for a start inside, so fraction and normal are
                // unset here and Bullet decides what to report.
                bulletTest(object, &box, pose, child);
                return;
            case ExactRayTest::BoxHit::Hit:
                break;
        }
        // Bullet's closest-hit callback takes the fraction it is given as the new closest, so a
        // hit that is no nearer must be dropped first.
        if (!(fraction < callback.m_closestHitFraction)) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult result(object, child < 0 ? nullptr : &info, normal, fraction);
        // The normal is already in world space; true keeps the callback from rotating it again.
        callback.addSingleResult(result, true);
    }

    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

void ExactRayTest::run(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& callback) {
    Walk walk(from, to, callback);
    // The cast is needed because Bullet's broadphase rayTest is not a const method.
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walk);
}

void ExactRayTest::gather(const btCollisionWorld& world, const btVector3& min, const btVector3& max,
                          std::vector<btCollisionObject*>& out) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } collect;
    collect.out = &out;
    out.clear();
    const_cast<btCollisionWorld&>(world).getBroadphase()->aabbTest(min, max, collect);
}

void ExactRayTest::run(const std::vector<btCollisionObject*>& objects, const btVector3& from,
                       const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
    Walk walk(from, to, callback);
    // The list is not sorted by distance, so the loop goes on after a hit.
    for (btCollisionObject* object : objects)
        if (!walk.test(object)) break;
}

// Writes fraction and normal only when it returns Hit.
ExactRayTest::BoxHit ExactRayTest::hitBox(const btBoxShape& box, const btTransform& pose,
                                          const btVector3& from, const btVector3& to,
                                          btScalar& fraction, btVector3& normal) {
    btTransform inverse = pose.inverse();
    btVector3 origin = inverse(from);
    // Only the rotation applies to a difference of points. It is left unnormalised, so the slab
    // values below are fractions of the ray.
    btVector3 direction = inverse.getBasis() * (to - from);
    btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces would divide by almost zero. It misses if it starts
        // outside them; otherwise this axis sets no limit.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return BoxHit::Miss;
            continue;
        }
        // With half 1, origin -3 and direction 4, a is 0.5 and b is 1: the ray enters by the
        // negative face halfway along. From origin 3 with direction -4 the two come out reversed,
        // so they are swapped and the sign turns positive.
        btScalar a = (-half[axis] - origin[axis]) / direction[axis];
        btScalar b = (half[axis] - origin[axis]) / direction[axis];
        btScalar sign = -1;
        if (a > b) {
            std::swap(a, b);
            sign = 1;
        }
        if (a > enter) {
            enter = a;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, b);
    }
    // The ray misses if it leaves one pair of faces before entering another, if the box lies
    // behind the start, or if it begins past the end.
    if (enter > leave || leave < 0 || enter > 1) return BoxHit::Miss;
    if (enterAxis < 0 || enter < 0) return BoxHit::StartsInside;
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    fraction = enter;
    normal = pose.getBasis() * local;
    return BoxHit::Hit;
}

}  // namespace engine
