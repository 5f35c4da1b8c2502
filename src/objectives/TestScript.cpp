/*
 * Shows the referenced object on a click; an unset reference is ignored.
 */
#include "objectives/TestScript.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(TestScript)

void TestScript::buttonClicked() {
    if (path) path->setActive(true);
}
