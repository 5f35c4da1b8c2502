/*
 * Sets the speed once at start; an object without an animator is skipped.
 */
#include "objectives/testanimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"

BUSLINE_COMPONENT(testanimator)

void testanimator::onStart() {
    if (auto* animator = object().component<engine::Animator>()) animator->setSpeed(playbackSpeed);
}
