/*
 * Reads the world position once, at start, and tweens to a fixed target worked out from it.
 */
#include "ui/kinetta_testing.h"

#include "platform/tween/Tween.h"

BUSLINE_COMPONENT(kinetta_testing)

void kinetta_testing::onStart() {
    glm::vec3 target = transform().position() + glm::vec3(20, 0, 0);
    engine::Tween::moveTo(&object(), {.x = target.x, .y = target.y, .z = target.z, .time = 1,
                                      .ease = engine::EaseType::Linear});
}
