/*
 * Collects the vehicles under the tagged object, switches them off, then activates, places and
 * selects the stored one. The order matters: the list must be filled before the stored number can
 * be checked against it.
 */
#include "level/VehicleManager.h"

#include "level/LevelSlot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(VehicleManager)

void VehicleManager::onStart() {
    vehicles.clear();
    // Entries follow child order, and a child without a controller still takes a place, so that
    // list index and child index agree.
    if (engine::Object* cars = engine::findByTag("Cars"))
        for (size_t i = 0; i < cars->childCount(); ++i)
            vehicles.push_back(cars->child(i)->component<engine::VehicleController>());
    // The stored number counts from 1 and the list from 0: bus 3 is index 2.
    defaultVehicle = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault) - 1;
    disableVehicles();
    if (defaultVehicle < 0 || static_cast<size_t>(defaultVehicle) >= vehicles.size() || !vehicles[defaultVehicle]) {
        engine::Log::error(object().path() + ": no bus " + std::to_string(defaultVehicle + 1) + " under \"Cars\"");
        return;
    }
    engine::Object& bus = vehicles[defaultVehicle]->object();
    bus.setActive(true);
    // If a link in this chain is missing, the bus keeps the pose it has in the scene.
    if (position_)
        if (auto slot = LevelSlot::forSelectedMode())
            if (engine::Object* modeStarts = position_->child(slot->modeChild))
                if (engine::Object* start = modeStarts->child(static_cast<size_t>(slot->level)))
                    bus.transform().setPose(start->transform().position(), start->transform().rotation());
    selectVehicle(defaultVehicle);
}
