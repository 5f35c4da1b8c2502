/*
 * Switches which of the listed vehicles takes inputs and keeps the follow camera on the same one.
 * The start step clears everything before selecting, so a defaultVehicle that names no vehicle
 * leaves none driven.
 */
#include "platform/vehicle/VehicleHolder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

BUSLINE_COMPONENT(VehicleHolder)

void VehicleHolder::onStart() {
    disableVehicles();
    selectVehicle(defaultVehicle);
}

FollowCamera* VehicleHolder::camera() const {
    return followCamera ? followCamera.get() : findFirst<FollowCamera>();
}

void VehicleHolder::disableVehicles() {
    for (const Ref<VehicleController>& v : vehicles)
        if (v) v->takesInputs = false;
    if (FollowCamera* cam = camera()) cam->setTarget(nullptr);
    driven_ = -1;
}

void VehicleHolder::selectVehicle(int index) {
    // Checked before anything is changed, so a bad index leaves the earlier selection and camera
    // target as they were.
    if (index < 0 || static_cast<size_t>(index) >= vehicles.size() ||
        !vehicles[static_cast<size_t>(index)]) {
        Log::error(object().path() + ": VehicleHolder has no vehicle " + std::to_string(index));
        return;
    }
    VehicleController& chosen = *vehicles[static_cast<size_t>(index)];
    for (const Ref<VehicleController>& v : vehicles)
        if (v) v->takesInputs = v.get() == &chosen;
    if (FollowCamera* cam = camera()) cam->setTarget(chosen.cameraTargetObject());
    driven_ = index;
}

VehicleController* VehicleHolder::drivenVehicle() const {
    // The list is a public field and can shrink after a selection, so the stored index is checked
    // again.
    if (driven_ < 0 || static_cast<size_t>(driven_) >= vehicles.size()) return nullptr;
    return vehicles[static_cast<size_t>(driven_)].get();
}

}  // namespace engine
