#pragma once
// Beside the follow camera: while it follows someone on foot (a target on or
// under a WalkingCharacter) it frames them from a walking distance; back on
// a bus it takes again the distance, height and look height it had before.
// When it takes a walker, the walker turns to the way the camera looked, so
// the view does not swing round as the player leaves the bus. The
// follow-velocity switch is left to whoever changes the target.
#include "platform/core/Registry.h"

class OnFootCamera : public engine::Behaviour {
public:
    float distance = 5;       // m behind the walker
    float height = 2.2f;      // m above the camera pivot
    float lookHeight = 0.3f;  // m above the pivot that the camera looks at

    static void describe(engine::TypeBuilder<OnFootCamera>& t) {
        t.field("distance", &OnFootCamera::distance);
        t.field("height", &OnFootCamera::height);
        t.field("lookHeight", &OnFootCamera::lookHeight);
    }

    void onUpdate() override;

private:
    bool onFoot_ = false;
    float driving_[3] = {0, 0, 0};  // distance, height and look height on the bus
};
