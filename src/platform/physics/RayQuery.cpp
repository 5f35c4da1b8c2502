#include "platform/physics/RayQuery.h"

#include "platform/physics/PhysicsEntries.h"

namespace engine {

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    const ObjectProxy* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p) return false;
    if (!hitTriggers_ && p->trigger) return false;
    return !(ignoreBody_ && p->body == ignoreBody_);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return result.m_hitFraction;
}

}  // namespace engine
