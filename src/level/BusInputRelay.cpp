#include "level/BusInputRelay.h"

#include "level/VehicleStandardInput.h"

BUSLINE_COMPONENT(BusInputRelay)

namespace {
template <class F>
void eachBus(engine::Object& cars, F f) {
    for (size_t i = 0; i < cars.childCount(); ++i)
        if (auto* input = cars.child(i)->component<VehicleStandardInput>()) f(*input);
}
}  // namespace

void BusInputRelay::SetRaceInput(float race) {
    eachBus(object(), [race](VehicleStandardInput& in) { in.SetRaceInput(race); });
}

void BusInputRelay::SetSteerInput(float steer) {
    eachBus(object(), [steer](VehicleStandardInput& in) { in.SetSteerInput(steer); });
}

void BusInputRelay::ResetCar() {
    eachBus(object(), [](VehicleStandardInput& in) { in.ResetCar(); });
}
