/*
 * Scales the turn by frame time: a 0.02 s frame turns it 20 degrees.
 */
#include "objectives/buttonRotate.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"

BUSLINE_COMPONENT(buttonRotate)

void buttonRotate::onUpdate() {
    transform().rotate({0, 0, 1}, degreesPerSecond * engine::Time::frameTime(), engine::Space::Self);
}
