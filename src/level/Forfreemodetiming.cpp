/*
 * Resets the panel and makes this component reachable through `instance`.
 */
#include "level/Forfreemodetiming.h"

BUSLINE_COMPONENT(Forfreemodetiming)

void Forfreemodetiming::onActivate() {
    if (adpanel) adpanel->setActive(false);
    instance = this;
    if (adpaneltext) adpaneltext->text = " ";
}
