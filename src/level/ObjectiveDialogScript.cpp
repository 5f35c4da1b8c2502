/*
 * Makes the level scenes' briefing available as a component; ObjectiveBriefing does the work.
 */
#include "level/ObjectiveDialogScript.h"

BUSLINE_COMPONENT(ObjectiveDialogScript)
