/*
 * Runs a stop as a sequence polled in onUpdate. While the bus is inside the volume a fill grows,
 * and once it is full ActivateParking freezes the listed buses in the bay, swaps the cameras and
 * calls the subclass's parked(). When the passenger count is one, onUpdate calls DriveBusAgain,
 * which has to set isPassengerIsInTheBus, or it would be called again on the next frame.
 */
#include "objectives/ParkingBay.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/waypoint/PathFollower.h"

namespace {
constexpr const char* playerTag = "Player";

}  // namespace

void ParkingBay::onStart() {
    Buses.clear();
    if (engine::Object* cars = engine::find("Cars"))
        for (size_t i = 0; i < snappedBuses && i < cars->childCount(); ++i) Buses.emplace_back(cars->child(i));
    // A subclass may keep this count in a static that outlives the stop. Left at one by an earlier
    // stop, it would make onUpdate release the bus straight away.
    passengerCount() = 0;
    isInParkingPosition = isReadyTostartParking = isPassengerIsInTheBus = false;
}

void ParkingBay::onOverlapBegin(engine::Collider& other) {
    if (other.object().tag() != playerTag) return;
    isInParkingPosition = true;
    if (parkingImage) parkingImage->object().setActive(true);
}

void ParkingBay::onOverlapEnd(engine::Collider& other) {
    if (other.object().tag() != playerTag) return;
    isInParkingPosition = false;
    // Leaving early throws the progress away, so the hold has to be unbroken.
    setFill(0);
    if (parkingImage) parkingImage->object().setActive(false);
}

void ParkingBay::onUpdate() {
    if (isInParkingPosition) {
        // The image itself stores the progress, so parkingImage must be set for the hold to
        // complete. With frames of 0.25 s the fill reaches 1 in four frames, and the fifth parks
        // the bus.
        if (fill() < 1 && !isReadyTostartParking)
            setFill(fill() + engine::Time::frameTime());
        else if (!isReadyTostartParking)
            ActivateParking();
    }
    if (passengerCount() == 1 && !isPassengerIsInTheBus) DriveBusAgain();
}

void ParkingBay::ActivateParking() {
    setFill(0);
    // While this is set, onUpdate neither fills nor parks again.
    isReadyTostartParking = true;
    for (const auto& bus : Buses)
        if (bus) snapIntoBay(*bus);
    setActive(MainCamera, false);
    setActive(ParkingCamera, true);
    parked();
}

void ParkingBay::snapIntoBay(engine::Object& bus) const {
    glm::vec3 bay = transform().position();
    bus.transform().setPose({bay.x, bus.transform().position().y, bay.z}, transform().rotation());
    if (auto* body = bus.component<engine::RigidBody>()) body->setKinematic(true);
}

void ParkingBay::releaseBuses() {
    for (const auto& bus : Buses)
        if (bus)
            if (auto* body = bus->component<engine::RigidBody>()) body->setKinematic(false);
}

void ParkingBay::startPassengerWalk() const {
    engine::Object* characters = object().childNamed("Characters");
    engine::Object* walker = characters ? characters->child(0) : nullptr;
    if (!walker) return;
    if (auto* path = walker->component<engine::PathFollower>()) path->setEnabled(true);
    if (auto* animator = walker->componentInChildren<engine::Animator>()) animator->setBool("walk", true);
}

void ParkingBay::setFill(float amount) {
    if (parkingImage) parkingImage->setFillAmount(amount);
}

float ParkingBay::fill() const { return parkingImage ? parkingImage->fillAmount() : 0.f; }
