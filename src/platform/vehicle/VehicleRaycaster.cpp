/*
 * Casts the wheel rays of a raycast vehicle against a shared list of nearby colliders. The ray of
 * wheel 0 fills the list, the following wheels reuse it, and the last wheel's ray retires it, so
 * this relies on the vehicle casting its wheels in index order.
 */
#include "platform/vehicle/VehicleRaycaster.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ExactRayTest.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

// Compares addresses, not coordinates: a copy of the wheel's point gives -1, and that ray then
// does its own search.
int VehicleRaycaster::wheelOf(const btVector3& from) const {
    if (!vehicle_) return -1;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        if (&vehicle_->getWheelInfo(i).m_raycastInfo.m_hardPointWS == &from) return i;
    return -1;
}

void VehicleRaycaster::gatherForWheels() {
    // Every wheel's ray as the vehicle casts it: from the top of its
    // suspension along its direction, rest length and radius long.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        btVector3 top = w.m_raycastInfo.m_hardPointWS;
        btVector3 end = top + w.m_raycastInfo.m_wheelDirectionWS *
                                  (w.getSuspensionRestLength() + w.m_wheelsRadius);
        // The first wheel resets the box, which otherwise would keep growing from the previous
        // round.
        if (i == 0) min_ = max_ = top;
        min_.setMin(top);
        min_.setMin(end);
        max_.setMax(top);
        max_.setMax(end);
    }
    btVector3 pad(0.01f, 0.01f, 0.01f);
    min_ -= pad;
    max_ += pad;
    ExactRayTest::gather(world_, min_, max_, candidates_);
    gathered_ = true;
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    int wheel = wheelOf(from);
    // The first wheel starts the vehicle's round of rays: gather afresh; the
    // last one ends it.
    if (wheel == 0) gatherForWheels();
    // A ray that leaves the box could meet colliders that were not gathered, so it gets a full
    // search instead.
    bool useGathered = gathered_ && wheel >= 0 && TestPointAgainstAabb2(min_, max_, from) &&
                       TestPointAgainstAabb2(min_, max_, to);
    // Cleared after useGathered is taken, so the last wheel still uses the list but no later round
    // can reuse its old pointers.
    if (wheel < 0 || wheel == vehicle_->getNumWheels() - 1) gathered_ = false;
    PhysicsSystem::SolidRayHit hit;
    if (!PhysicsSystem::castSolidRay(world_, from, to, &chassis_, hit,
                                     useGathered ? &candidates_ : nullptr))
        return nullptr;
    result.m_hitPointInWorld = toBullet(hit.point);
    result.m_hitNormalInWorld = toBullet(hit.normal);
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace engine
