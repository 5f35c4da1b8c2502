/*
 * Polls the back key each frame and leaves the toggling to BackKeyPause.
 */
#include "flow/back_enable.h"

#include "level/BackKeyPause.h"

BUSLINE_COMPONENT(back_enable)

void back_enable::onUpdate() { BackKeyPause::poll(pause_panel); }
