#include "platform/ui/RectMask.h"

namespace engine {

BUSLINE_COMPONENT(RectMask)

}  // namespace engine
