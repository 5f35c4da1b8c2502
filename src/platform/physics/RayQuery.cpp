/*
 * Decides which objects a Bullet ray may test, then records each reported hit as the new nearest
 * one.
 */
#include "platform/physics/RayQuery.h"

#include "platform/physics/PhysicsEntries.h"

namespace engine {

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const ObjectProxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p) return false;
    if (!hitTriggers_ && p->trigger) return false;
    // Without the null check, a query that ignores no body would drop the colliders whose own body
    // is null.
    return !(ignoreBody_ && p->body == ignoreBody_);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                   bool normalInWorldSpace) {
    const btCollisionObject* object = result.m_collisionObject;
    btScalar fraction = result.m_hitFraction;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    // Bullet skips anything beyond this fraction, so later hits can only be nearer.
    m_closestHitFraction = fraction;
    m_collisionObject = object;
    return fraction;
}

}  // namespace engine
