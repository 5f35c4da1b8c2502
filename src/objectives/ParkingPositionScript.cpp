/*
 * Supplies a pickup stop's own steps to the base bay, in this order: parking shows the gate button
 * and hides the stop's markers, the button sends the passenger walking, and the release makes the
 * buses dynamic, restores the main camera, reveals the next stop and destroys this one.
 */
#include "objectives/ParkingPositionScript.h"

#include "platform/core/Engine.h"

BUSLINE_COMPONENT(ParkingPositionScript)

void ParkingPositionScript::parked() {
    if (OpenGateButton) OpenGateButton->setActive(true);
    if (engine::Object* marker = object().child(0)) marker->setActive(false);
    if (engine::Object* arrow = object().childNamed("arrow")) arrow->setActive(false);
}

void ParkingPositionScript::DoorOpenButtonClicked() {
    startPassengerWalk();
    if (OpenGateButton) OpenGateButton->setActive(false);
}

void ParkingPositionScript::DriveBusAgain() {
    isPassengerIsInTheBus = true;
    if (MainCamera) MainCamera->setActive(true);
    if (ParkingCamera) ParkingCamera->setActive(false);
    releaseBuses();
    if (FinalPosition) FinalPosition->setActive(true);
    engine::destroy(&object());
}
