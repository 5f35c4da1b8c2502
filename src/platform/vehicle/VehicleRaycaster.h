#pragma once
// The wheel rays of a raycast vehicle: they meet solid colliders only (not
// triggers) and never the vehicle's own body.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;
class btRigidBody;

namespace engine {

class VehicleRaycaster : public btVehicleRaycaster {
  public:
    VehicleRaycaster(btCollisionWorld& world, const btRigidBody& chassis)
        : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
    const btRigidBody& chassis_;
};

}  // namespace engine
