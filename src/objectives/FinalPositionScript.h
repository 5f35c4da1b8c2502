#pragma once
// The final stop: the bay hold and snap of ParkingBay; 1.5 s after parking
// the door opens by itself, the passenger walks out to the end point, and its
// arrival completes the level once through the level controller.
#include "objectives/ParkingBay.h"

class FinalPositionScript : public ParkingBay {
public:
    engine::Ref<engine::Object> Characters;  // holds the passenger that walks out

    static inline int PassengerCount = 0;  // shared by every final stop, apart from the pickup count

    static void describe(engine::TypeBuilder<FinalPositionScript>& t) {
        describeBay(t);
        t.field("Characters", &FinalPositionScript::Characters);
    }

    void DriveBusAgain() override;
    void DoorOpenButtonClicked() override;

protected:
    int& passengerCount() override { return PassengerCount; }
    void parked() override;
};
