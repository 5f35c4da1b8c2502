/*
 * Looks up the chosen bus once at the start and then copies its ground position and heading to a
 * marker each frame. A change of the stored bus after onStart is not picked up.
 */
#include "objectives/CarPointerScript.h"

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(CarPointerScript)

void CarPointerScript::onStart() {
    // Replaces any CarsParent set in the scene.
    CarsParent = engine::find("Cars");
    // Bus numbers count from 1 and children from 0, so bus 3 is child 2.
    int bus = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault);
    // A bus number without a matching child leaves the marker where it stands.
    SelectedCar = CarsParent && bus >= 1 ? CarsParent->child(static_cast<size_t>(bus - 1)) : nullptr;
}

void CarPointerScript::onUpdate() {
    if (!SelectedCar) return;
    engine::Transform& me = transform();
    glm::vec3 bus = SelectedCar->transform().position();
    me.setPosition({bus.x, me.position().y, bus.z});
    me.setEulerAngles({me.eulerAngles().x, SelectedCar->transform().eulerAngles().y, 90.f});
}
