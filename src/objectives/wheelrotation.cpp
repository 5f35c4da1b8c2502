/*
 * Turns the wheels by one shared angle, 20 degrees in a 0.02 s frame; unset wheels are skipped.
 */
#include "objectives/wheelrotation.h"

#include "platform/core/Time.h"

BUSLINE_COMPONENT(wheelrotation)

void wheelrotation::onUpdate() {
    float degrees = engine::Time::frameTime() * 1000.f;
    for (const auto* wheel : {&wheelFR, &wheelFL, &wheelRR, &wheelRL})
        if (*wheel) (*wheel)->transform().rotate({1.f, 0.f, 0.f}, degrees, engine::Space::Self);
}
