#pragma once
// A stop volume on a road: a traffic car (tag "trafficstop") that enters
// halts until it leaves; meanwhile the wheels of every traffic car stand still.
#include "objectives/ObjectOverlaps.h"
#include "platform/core/Registry.h"

class carsstop : public engine::Behaviour {
public:
    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;

private:
    ObjectOverlaps cars_;
};
