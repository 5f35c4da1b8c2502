#include "objectives/ParkingPositionScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/waypoint/PathFollower.h"

BUSLINE_COMPONENT(ParkingPositionScript)

void ParkingPositionScript::parked() {
    if (OpenGateButton) OpenGateButton->setActive(true);
    if (engine::Object* marker = object().child(0)) marker->setActive(false);
    if (engine::Object* arrow = object().childNamed("arrow")) arrow->setActive(false);
}

void ParkingPositionScript::DoorOpenButtonClicked() {
    if (engine::Object* walker = passenger()) {
        if (auto* path = walker->component<engine::PathFollower>()) path->setEnabled(true);
        if (auto* animator = walker->componentInChildren<engine::Animator>()) animator->setBool("walk", true);
    }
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
