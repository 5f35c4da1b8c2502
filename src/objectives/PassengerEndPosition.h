#pragma once
// The end of a pickup walk: a passenger (tag "passengers") entering this
// volume counts as boarded for the pickup stops and disappears.
#include "platform/core/Registry.h"

class PassengerEndPosition : public engine::Behaviour {
public:
    void onOverlapBegin(engine::Collider& other) override;
};
