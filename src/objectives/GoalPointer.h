#pragma once
// A guidance arrow over the driven bus that points to the next goal: the
// first stop of the level that is shown and not yet parked at. Its child 0
// (the arrow model) is hidden while there is no such stop.
#include "platform/core/Registry.h"

class ParkingBay;

class GoalPointer : public engine::Behaviour {
public:
    float height = 6;  // metres above the bus's origin

    static void describe(engine::TypeBuilder<GoalPointer>& t) { t.field("height", &GoalPointer::height); }

    void onAfterUpdate() override;

    // The stop the pointer shows the way to, or null.
    static ParkingBay* nextGoal();
};
