/*
 * Multiplies `speed` by the frame time, so the pace does not depend on frame rate.
 */
#include "flow/LoadingScreen.h"

#include "platform/core/Time.h"

BUSLINE_COMPONENT(LoadingScreen)

float LoadingScreen::step() const { return speed * engine::Time::frameTime(); }
