/*
 * Switches mm opposite to this object's visibility; only showing it again needs iss.
 */
#include "objectives/Mipmap.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(Mipmap)

void Mipmap::onActivate() {
    if (mm) mm->setActive(false);
}

void Mipmap::onDeactivate() {
    if (iss && mm) mm->setActive(true);
}
