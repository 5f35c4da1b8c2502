#pragma once
// The end of the drop-off walk at the final stop: a passenger (tag
// "passengers") entering this volume counts for the final stop and disappears.
#include "platform/core/Registry.h"

class PassengerEndPositionFinalPosition : public engine::Behaviour {
public:
    void onOverlapBegin(engine::Collider& other) override;
};
