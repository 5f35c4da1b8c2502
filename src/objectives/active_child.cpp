/*
 * Copies buy's own active flag on each update; without buy nothing changes.
 */
#include "objectives/active_child.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(active_child)

void active_child::onUpdate() {
    if (buy) object().setActive(buy->activeSelf());
}
