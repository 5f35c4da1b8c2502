/*
 * Keeps a camera behind and above its target by easing towards a wanted spot after each update and
 * then turning to face the target.
 */
#include "platform/render/ChaseCamera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

BUSLINE_COMPONENT(ChaseCamera)

void ChaseCamera::onStart() {
    snap();
}

void ChaseCamera::onAfterUpdate() {
    // Exponential easing makes the catch-up independent of frame rate: at rate 4, a 1/60 s frame
    // covers about 6.5% of the remaining gap.
    float blend = followRate > 0 ? 1 - std::exp(-followRate * Time::frameTime()) : 1.f;
    place(blend);
}

void ChaseCamera::snap() {
    place(1);
}

void ChaseCamera::place(float blend) {
    if (!target) return;
    const Transform& t = target->transform();
    glm::vec3 heading = t.forward();
    heading.y = 0;
    // A target pointing straight up or down has no ground heading, so +z stands in.
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
    glm::vec3 wanted = t.position() - heading * distance + glm::vec3(0, height, 0);
    glm::vec3 position = glm::mix(transform().position(), wanted, blend);
    glm::vec3 look = t.position() + glm::vec3(0, lookHeight, 0) - position;
    if (glm::length(look) < 1e-4f) return;
    // Our +z looks at the target, +x to the right of it.
    transform().setPose(position, glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)));
}

}  // namespace engine
