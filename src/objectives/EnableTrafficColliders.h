#pragma once
// Switches the traffic cars' box colliders on 1 s after the scene starts, so
// that cars placed on their paths settle before they can hit anything.
#include <vector>

#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"

class EnableTrafficColliders : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::BoxCollider>> trafficCars;

    static void describe(engine::TypeBuilder<EnableTrafficColliders>& t) {
        t.field("trafficCars", &EnableTrafficColliders::trafficCars);
        t.op("EnableBoxCollidersOfTrafficCars", &EnableTrafficColliders::EnableBoxCollidersOfTrafficCars);
    }

    void onStart() override { callLater("EnableBoxCollidersOfTrafficCars", 1); }
    void EnableBoxCollidersOfTrafficCars();
};
