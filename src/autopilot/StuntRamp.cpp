/*
 * Gives a ramp's two ends in world space, by taking points at equal distances either side of its
 * origin through its transform.
 */
#include "autopilot/StuntRamp.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(StuntRamp)

glm::vec3 StuntRamp::lipPosition() const { return transform().transformPoint({0, 0, lip}); }

glm::vec3 StuntRamp::footPosition() const { return transform().transformPoint({0, 0, -lip}); }
