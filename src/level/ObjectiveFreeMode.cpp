/*
 * Makes the free-roaming briefing available as a component; ObjectiveBriefing does the work.
 */
#include "level/ObjectiveFreeMode.h"

BUSLINE_COMPONENT(ObjectiveFreeMode)
