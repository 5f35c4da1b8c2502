/*
 * Scales the turn by frame time, so speed does not depend on frame rate: 0.1 s turns 3°.
 */
#include "objectives/BusRotation.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"

BUSLINE_COMPONENT(BusRotation)

void BusRotation::onUpdate() {
    transform().rotate({0, 1, 0}, degreesPerSecond * engine::Time::frameTime(), engine::Space::Self);
}
