/*
 * Enables the listed colliders when the delayed call arrives, skipping unset entries.
 */
#include "objectives/EnableTrafficColliders.h"

BUSLINE_COMPONENT(EnableTrafficColliders)

void EnableTrafficColliders::EnableBoxCollidersOfTrafficCars() {
    for (const auto& collider : trafficCars)
        if (collider) collider->setEnabled(true);
}
