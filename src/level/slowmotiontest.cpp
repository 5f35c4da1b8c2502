/*
 * Resets the time scale at start so that the exact comparison in onUpdate can match.
 */
#include "level/slowmotiontest.h"

#include "platform/core/Time.h"

BUSLINE_COMPONENT(slowmotiontest)

void slowmotiontest::onStart() {
    engine::Time::setTimeScale(1);
}

void slowmotiontest::onUpdate() {
    if (engine::Time::timeScale() == 1.f) engine::Time::setTimeScale(0.5f);
}
