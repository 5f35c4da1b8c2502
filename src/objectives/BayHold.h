#pragma once
// Beside a stop's ParkingPositionScript or FinalPositionScript: the stop
// snaps and freezes only the first four buses of "Cars", so this holds the
// driven bus in the bay too when it is one of the others (buses 5 to 7), from
// the stop's parking until its release (a pickup stop's destruction).
#include "platform/core/Registry.h"

class ParkingBay;

class BayHold : public engine::Behaviour {
public:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void release();

    ParkingBay* bay_ = nullptr;
    engine::Ref<engine::Object> held_;
};
