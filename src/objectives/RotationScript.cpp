/*
 * Scales the turn by frame time: speed 50 and factor 1 give 1 degree in a 0.02 s frame.
 */
#include "objectives/RotationScript.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"

BUSLINE_COMPONENT(RotationScript)

void RotationScript::onUpdate() {
    transform().rotate(speed * RotateFactor * engine::Time::frameTime(), engine::Space::World);
}
