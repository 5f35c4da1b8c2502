/*
 * Counts arrivals in FinalPositionScript's own counter, which keeps drop-off passengers out of the
 * count that releases a pickup stop.
 */
#include "objectives/PassengerEndPositionFinalPosition.h"

#include "objectives/FinalPositionScript.h"
#include "platform/physics/Collider.h"

BUSLINE_COMPONENT(PassengerEndPositionFinalPosition)

void PassengerEndPositionFinalPosition::onOverlapBegin(engine::Collider& other) {
    if (other.object().tag() != "passengers") return;
    FinalPositionScript::PassengerCount += 1;
    other.object().setActive(false);
}
