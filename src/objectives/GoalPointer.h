#pragma once
// A guidance arrow over the player that points to the next goal. Driving:
// the first stop of the level that is shown and not yet parked at, else the
// hotel's entrance bay or (after the hand-over) its final bay, else a fine
// point still to be handed (the car to pull over). On foot it floats over the
// walker: to the fine point, to the hotel's attendant, else back to the bus.
// Its child 0 (the arrow model) is hidden while there is no goal.
#include "platform/core/Registry.h"

class ParkingBay;

class GoalPointer : public engine::Behaviour {
public:
    float height = 6;       // metres above the bus's origin
    float footHeight = 2.6f;  // metres above the walker's feet
    float footScale = 0.5f;   // the arrow's size over the walker

    static void describe(engine::TypeBuilder<GoalPointer>& t) {
        t.field("height", &GoalPointer::height);
        t.field("footHeight", &GoalPointer::footHeight);
        t.field("footScale", &GoalPointer::footScale);
    }

    void onAfterUpdate() override;

    // The stop the pointer shows the way to, or null.
    static ParkingBay* nextGoal();
    // What the pointer shows the way to now (a stop, a bay, a fine point, the
    // attendant or the bus), or null; `onFoot` tells whether the walker is out.
    static engine::Object* target(bool& onFoot);
};
