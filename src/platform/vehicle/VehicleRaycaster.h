#pragma once
// The wheel rays of a raycast vehicle: they meet solid colliders only (not
// triggers) and never the vehicle's own body. The vehicle casts its wheels'
// rays one after the other from the same pose, so at the first wheel's ray
// the broadphase is searched once over a box that holds every wheel's ray,
// and the other wheels test only what was found there.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <vector>

class btCollisionObject;
class btCollisionWorld;
class btRaycastVehicle;
class btRigidBody;

namespace engine {

class VehicleRaycaster : public btVehicleRaycaster {
  public:
    VehicleRaycaster(btCollisionWorld& world, const btRigidBody& chassis)
        : world_(world), chassis_(chassis) {}
    // The vehicle whose wheels cast; without one every ray searches the broadphase.
    void setVehicle(const btRaycastVehicle* vehicle) { vehicle_ = vehicle; }
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    // Which wheel's ray starts at `from` (the vehicle passes its wheel's own
    // point), or -1.
    int wheelOf(const btVector3& from) const;
    void gatherForWheels();

    btCollisionWorld& world_;
    const btRigidBody& chassis_;
    const btRaycastVehicle* vehicle_ = nullptr;
    bool gathered_ = false;
    btVector3 min_, max_;
    std::vector<btCollisionObject*> candidates_;
};

}  // namespace engine
