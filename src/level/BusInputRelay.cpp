/*
 * Forwards race, steer and reset values to one bus's input, looked up again on each call so that a
 * change of bus needs no rebinding. When no input is found the call does nothing.
 */
#include "level/BusInputRelay.h"

#include "level/VehicleStandardInput.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleHolder.h"

BUSLINE_COMPONENT(BusInputRelay)

VehicleStandardInput* BusInputRelay::drivenInput() const {
    // The holder's driven vehicle, when it is one of ours; else the first active bus.
    if (auto* holder = engine::findFirst<engine::VehicleHolder>())
        if (engine::VehicleController* driven = holder->drivenVehicle())
            if (driven->object().parent() == &object())
                return driven->object().component<VehicleStandardInput>();
    // Reached when there is no holder, no driven vehicle, or one that is not a direct child of
    // this object. A driven child has already returned its own input above, whether or not it has
    // one.
    for (size_t i = 0; i < object().childCount(); ++i)
        if (engine::Object* bus = object().child(i); bus->activeInHierarchy())
            if (auto* input = bus->component<VehicleStandardInput>()) return input;
    return nullptr;
}

void BusInputRelay::SetRaceInput(float race) {
    if (auto* input = drivenInput()) input->SetRaceInput(race);
}

void BusInputRelay::SetSteerInput(float steer) {
    if (auto* input = drivenInput()) input->SetSteerInput(steer);
}

void BusInputRelay::ResetCar() {
    if (auto* input = drivenInput()) input->ResetCar();
}
