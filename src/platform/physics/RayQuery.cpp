#include "platform/physics/RayQuery.h"

#include <cmath>

#include "platform/physics/PhysicsEntries.h"

namespace engine {

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const ObjectProxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p) return false;
    if (!hitTriggers_ && p->trigger) return false;
    return !(ignoreBody_ && p->body == ignoreBody_);
}

bool RayQuery::hitBox(const btBoxShape& box, const btTransform& pose, btScalar& fraction,
                      btVector3& hitNormal) const {
    btTransform inverse = pose.inverse();
    btVector3 origin = inverse(from_);
    btVector3 direction = inverse.getBasis() * (to_ - from_);
    btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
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
    if (enterAxis < 0 || enter > leave || enter < 0 || enter > 1) return false;
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    fraction = enter;
    hitNormal = pose.getBasis() * local;
    return true;
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                   bool normalInWorldSpace) {
    const btCollisionObject* object = result.m_collisionObject;
    btScalar fraction = result.m_hitFraction;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;

    const btCollisionShape* shape = object->getCollisionShape();
    btTransform pose = object->getWorldTransform();
    if (shape->isCompound() && childIndex >= 0) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < compound->getNumChildShapes()) {
            pose = pose * compound->getChildTransform(childIndex);
            shape = compound->getChildShape(childIndex);
        }
    }
    btScalar exact;
    btVector3 exactNormal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        hitBox(*static_cast<const btBoxShape*>(shape), pose, exact, exactNormal)) {
        fraction = exact;
        normal = exactNormal;
    }
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    return fraction;
}

}  // namespace engine
