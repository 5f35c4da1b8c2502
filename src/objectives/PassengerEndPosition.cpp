/*
 * Raises the count that a pickup stop polls every frame, so the first arrival is what releases the
 * bus.
 */
#include "objectives/PassengerEndPosition.h"

#include "objectives/ParkingPositionScript.h"
#include "platform/physics/Collider.h"

BUSLINE_COMPONENT(PassengerEndPosition)

void PassengerEndPosition::onOverlapBegin(engine::Collider& other) {
    if (other.object().tag() != "passengers") return;
    ParkingPositionScript::PassengerCount += 1;
    other.object().setActive(false);
}
