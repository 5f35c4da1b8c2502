/*
 * Works out the phase from elapsed game time on each update, but moves the volume and recolours
 * the lamp only when the phase changes.
 */
#include "objectives/TrafficSignal.h"

#include <cmath>

#include "platform/core/Time.h"

BUSLINE_COMPONENT(TrafficSignal)

void TrafficSignal::onStart() {
    base_ = transform().localPosition();
    started_ = engine::Time::gameTime();
}

bool TrafficSignal::redAt(double seconds) const {
    double cycle = std::max(0.f, redSeconds) + std::max(0.f, greenSeconds);
    if (cycle <= 0) return false;
    // With 6 s red, 6 s green and phase 4, second 3 falls at 7 in the cycle, so it is green.
    return std::fmod(seconds + phase, cycle) < redSeconds;
}

void TrafficSignal::onUpdate() {
    int red = redAt(engine::Time::gameTime() - started_) ? 1 : 0;
    // shown_ starts at -1, so the first update applies a phase whichever it is.
    if (red == shown_) return;
    shown_ = red;
    transform().setLocalPosition(base_ + glm::vec3(0.f, red ? 0.f : liftHeight, 0.f));
    if (lamp) lamp->material().setColor(red ? engine::Color{0.9f, 0.1f, 0.1f, 1.f} : engine::Color{0.1f, 0.85f, 0.2f, 1.f});
}
