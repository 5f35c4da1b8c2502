#pragma once
// The holder of a scene's drivable vehicles. Its disable step stops every
// vehicle taking inputs and drops the follow camera's target; its select step
// gives the inputs to one vehicle and points the follow camera at it. When
// the scene starts it disables all and selects `defaultVehicle`; a game
// replaces that start step by overriding onStart().
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

class VehicleHolder : public Behaviour {
  public:
    std::vector<Ref<VehicleController>> vehicles;
    int defaultVehicle = 0;
    Ref<FollowCamera> followCamera;  // null: the first follow camera of the scene

    static void describe(TypeBuilder<VehicleHolder>& t) {
        t.field("vehicles", &VehicleHolder::vehicles);
        t.field("defaultVehicle", &VehicleHolder::defaultVehicle);
        t.field("followCamera", &VehicleHolder::followCamera);
        t.op("DisableVehicles", &VehicleHolder::disableVehicles);
        t.op("SelectVehicle", &VehicleHolder::selectVehicle);
    }

    // The start step: disable, then select defaultVehicle.
    void onStart() override;

    // Every vehicle stops taking inputs; the follow camera's target is dropped.
    void disableVehicles();
    // Vehicle `index` takes the inputs and the follow camera follows it. An
    // index with no vehicle is one error line and changes nothing.
    void selectVehicle(int index);
    // Index of the driven vehicle, -1 when none.
    int drivenIndex() const { return driven_; }
    VehicleController* drivenVehicle() const;

  protected:
    FollowCamera* camera() const;

  private:
    int driven_ = -1;
};

}  // namespace engine
