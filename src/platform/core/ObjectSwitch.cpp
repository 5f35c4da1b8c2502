/*
 * Registers ObjectSwitch, so scene bindings can call its operations by name.
 */
#include "platform/core/ObjectSwitch.h"

namespace engine {
BUSLINE_COMPONENT(ObjectSwitch)
}
