/*
 * Pauses a tagged car's path on entry and resumes it on leaving, with cars_ deciding which begin
 * and end events count.
 */
#include "objectives/carsstop.h"

#include "objectives/TrafficStop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/waypoint/PathFollower.h"

BUSLINE_COMPONENT(carsstop)

namespace {
constexpr const char* carTag = "trafficstop";
}

void carsstop::onOverlapBegin(engine::Collider& other) {
    if (other.object().tag() != carTag || !cars_.begin(other)) return;
    engine::Log::info("cars stop");
    if (auto* path = other.object().component<engine::PathFollower>()) path->Pause(0);
    engine::Log::info("traffic stop");
    // Goes through each TrafficStop found, not just the car that entered; one whose car reference
    // is unset is unaffected.
    for (TrafficStop* car : engine::findAll<TrafficStop>()) car->WheelRotationFalse();
}

void carsstop::onOverlapEnd(engine::Collider& other) {
    if (other.object().tag() != carTag || !cars_.end(other)) return;
    if (auto* path = other.object().component<engine::PathFollower>()) path->Resume();
    for (TrafficStop* car : engine::findAll<TrafficStop>()) car->WheelRotationTrue();
}
