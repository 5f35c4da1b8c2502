#include "platform/vehicle/VehicleRaycaster.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    PhysicsSystem::SolidRayHit hit;
    if (!PhysicsSystem::castSolidRay(world_, from, to, &chassis_, hit)) return nullptr;
    result.m_hitPointInWorld = toBullet(hit.point);
    result.m_hitNormalInWorld = toBullet(hit.normal);
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace engine
