#include "platform/ui/RectMask.h"

namespace engine {

BUSLINE_COMPONENT(RectMask)

// Out of line so that this file, and the registration above, go wherever the type is used.
RectMask::~RectMask() = default;

}  // namespace engine
