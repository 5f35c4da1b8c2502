/*
 * Registers a component that only carries a number for EnvironmentLook::wanted to read.
 */
#include "objectives/EnvironmentSetting.h"

BUSLINE_COMPONENT(EnvironmentSetting)
