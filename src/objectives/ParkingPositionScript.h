#pragma once
// A pickup stop: the bay hold and snap of ParkingBay, then the door button;
// the passenger walks to the bus, and when the count of arrivals reaches one
// the bus is released, the next stop is shown and this stop destroys itself.
#include "objectives/ParkingBay.h"

class ParkingPositionScript : public ParkingBay {
public:
    engine::Ref<engine::Object> OpenGateButton;
    engine::Ref<engine::Object> FinalPosition;  // the next stop

    static inline int PassengerCount = 0;  // shared by every pickup stop

    static void describe(engine::TypeBuilder<ParkingPositionScript>& t) {
        describeBay(t);
        t.field("OpenGateButton", &ParkingPositionScript::OpenGateButton);
        t.field("FinalPosition", &ParkingPositionScript::FinalPosition);
    }

    void DriveBusAgain() override;
    void DoorOpenButtonClicked() override;

protected:
    int& passengerCount() override { return PassengerCount; }
    void parked() override;
};
