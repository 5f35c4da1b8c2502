/*
 * Registers the fixed-step counter; its step is defined in the header.
 */
#include "flow/Loadingscreenone.h"

BUSLINE_COMPONENT(Loadingscreenone)
