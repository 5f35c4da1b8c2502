#pragma once
// On the bus: a barrier (tag "barrier", on a kinematic body) that the bus
// runs into turns dynamic, tips over and is pushed along the bus's heading;
// it is then "Untagged", so it reacts only once.
#include "platform/core/Registry.h"

class BreakBarriersScript : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<BreakBarriersScript>&) {}
    void onContact(engine::Contact& contact) override;
};
