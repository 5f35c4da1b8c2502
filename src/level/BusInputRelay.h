#pragma once
// Sits on the bus container ("Cars") and hands the on-screen controls'
// values to the input of the driven bus in it (the vehicle holder's choice),
// so the HUD and the steering wheel bind to one object whichever bus was
// chosen.
#include "platform/core/Registry.h"

class VehicleStandardInput;

class BusInputRelay : public engine::Behaviour {
  public:
    static void describe(engine::TypeBuilder<BusInputRelay>& t) {
        t.op("SetRaceInput", &BusInputRelay::SetRaceInput);
        t.op("SetSteerInput", &BusInputRelay::SetSteerInput);
        t.op("ResetCar", &BusInputRelay::ResetCar);
    }

    void SetRaceInput(float race);
    void SetSteerInput(float steer);
    void ResetCar();

  private:
    VehicleStandardInput* drivenInput() const;
};
