/*
 * Polls the stop's ParkingBay until it is ready for parking with no passenger in the bus, then
 * snaps an active bus into the bay and remembers it in held_ until destruction.
 */
#include "objectives/BayHold.h"

#include "objectives/ParkingBay.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"

BUSLINE_COMPONENT(BayHold)

void BayHold::onStart() { bay_ = object().component<ParkingBay>(); }

void BayHold::onUpdate() {
    if (!bay_ || held_ || !bay_->isReadyTostartParking || bay_->isPassengerIsInTheBus) return;
    engine::Object* cars = engine::find("Cars");
    if (!cars) return;
    // Starts past the buses the stop snaps itself, so those are not handled twice.
    for (size_t i = ParkingBay::snappedBuses; i < cars->childCount(); ++i) {
        engine::Object* bus = cars->child(i);
        if (!bus->activeInHierarchy()) continue;
        bay_->snapIntoBay(*bus);
        held_ = bus;
    }
}

void BayHold::onDestroy() { release(); }

void BayHold::release() {
    // Only a bus held here gets its physics back.
    if (held_)
        if (auto* body = held_->component<engine::RigidBody>()) body->setKinematic(false);
    held_ = nullptr;
}
