#pragma once
// Diagnostic: logs "Colliding" at every collision of its object.
#include "platform/core/Registry.h"

class CollisionDetection : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<CollisionDetection>&) {}
    void onContact(engine::Contact& contact) override;
};
