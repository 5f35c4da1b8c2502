#pragma once
// Beside the follow camera: while it follows someone on foot (a target on or
// under a WalkingCharacter) it frames them from a walking distance; back on
// a bus it takes again the distance, height and look height it had before.
// The follow-velocity switch is left to whoever changes the target.
#include "platform/core/Registry.h"

class OnFootCameraDistance : public engine::Behaviour {
public:
    float distance = 5;       // m behind the walker
    float height = 2.2f;      // m above the camera pivot
    float lookHeight = 0.3f;  // m above the pivot that the camera looks at

    static void describe(engine::TypeBuilder<OnFootCameraDistance>& t) {
        t.field("distance", &OnFootCameraDistance::distance);
        t.field("height", &OnFootCameraDistance::height);
        t.field("lookHeight", &OnFootCameraDistance::lookHeight);
    }

    void onUpdate() override;

private:
    bool onFoot_ = false;
    float driving_[3] = {0, 0, 0};  // distance, height and look height on the bus
};
