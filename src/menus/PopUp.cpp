/*
 * Opens a panel and writes its text on activation, skipping whichever reference is unset.
 */
#include "menus/PopUp.h"

BUSLINE_COMPONENT(PopUp)

void PopUp::onActivate() {
    if (pop_up_panel) pop_up_panel->setActive(true);
    if (pop_up_text) pop_up_text->text = text_to_show;
}
