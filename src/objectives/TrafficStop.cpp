/*
 * Halts a traffic car's path and wheels when the bus enters and restarts them when it leaves.
 * Normally the overlap's end calls busLeft directly; for a car that is pulling over,
 * pulledOverFor_ keeps the bus and the physics step calls busLeft later. StopCarClicked works on
 * the class-wide TrafficCar, so the instance that receives the click need not be the car that
 * pulls over.
 */
#include "objectives/TrafficStop.h"

#include "objectives/ExitCarScript.h"
#include "objectives/PullOverDrive.h"
#include "objectives/wheelrotation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/waypoint/PathFollower.h"

BUSLINE_COMPONENT(TrafficStop)

namespace {
constexpr const char* busTag = "sitcar";
// Metres between a pulled-over car and the bus that let it drive on: more than
// a car halted for the bus stands from it (its volume reaches 11 m, half a bus 6.5 m).
constexpr float busGone = 25;

engine::PathFollower* follower(engine::Object* o) { return o ? o->component<engine::PathFollower>() : nullptr; }

void spin(const engine::Ref<engine::Object>& car, bool on) {
    if (car)
        if (auto* wheels = car->component<wheelrotation>()) wheels->setEnabled(on);
}
}  // namespace

void TrafficStop::onOverlapBegin(engine::Collider& other) {
    if (other.object().tag() != busTag || !bus_.begin(other)) return;
    busInside_ = true;
    if (pullingOver()) return;  // it stands aside already; nothing to halt or offer
    // Drops a wait left from an earlier pull-over; otherwise the physics step could run busLeft a
    // second time after this halt ends.
    pulledOverFor_ = nullptr;
    if (auto* path = follower(&object())) path->Pause(0);
    if (stopcarButton) stopcarButton->setActive(true);
    TrafficCar = &object();
    engine::Log::info("traffice is stop by car");
    car = &object();
    WheelRotationFalse();
}

void TrafficStop::onOverlapEnd(engine::Collider& other) {
    if (other.object().tag() != busTag || !bus_.end(other)) return;
    busInside_ = false;
    if (pullingOver()) {
        // The car may have driven out of reach by itself, so the overlap's end does not prove that
        // the bus has gone; onPhysicsStep decides by distance.
        pulledOverFor_ = &other.object();
        return;
    }
    busLeft();
}

void TrafficStop::onPhysicsStep() {
    if (!pulledOverFor_ || busInside_) return;
    glm::vec3 gap = pulledOverFor_->transform().position() - transform().position();
    // At 20 m the car goes on waiting, at 26 m it is released; a bus that is no longer active
    // counts as gone at any distance.
    if (glm::length(gap) <= busGone && pulledOverFor_->activeInHierarchy()) return;
    pulledOverFor_ = nullptr;
    busLeft();
}

bool TrafficStop::pullingOver() const {
    // A pull-over path without PullOverDrive does not count, so that car is released as soon as
    // the overlap ends.
    return parkingpath && parkingpath->activeInHierarchy() && parkingpath->component<PullOverDrive>();
}

void TrafficStop::busLeft() {
    if (auto* path = follower(&object())) path->Resume();
    if (stopcarButton) stopcarButton->setActive(false);
    WheelRotationTrue();
    // Hiding the path makes pullingOver false again, so the next bus to enter halts the car as
    // usual.
    if (parkingpath && parkingpath->activeInHierarchy()) {
        parkingpath->setActive(false);
        if (auto* path = follower(TrafficCar.get())) path->Resume();
        if (stopcarbuttonimage) stopcarbuttonimage->setEnabled(true);
    }
}

void TrafficStop::StopCarClicked() {
    if (TrafficCar)
        if (engine::Object* parent = TrafficCar->childNamed("parking pathParent"))
            if (engine::Object* path = parent->child(0)) path->setActive(true);
    if (auto* path = follower(TrafficCar.get())) path->Pause(0);
    if (stopcarButton) stopcarButton->setActive(false);
    if (stopcarbuttonimage) stopcarbuttonimage->setEnabled(false);
    // The car has already been told to pull over by now, so a scene without an ExitCarScript only
    // loses the exit from the bus.
    if (ExitCarScript* exit = ExitCarScript::inScene())
        exit->ExitCarClicked();
    else
        engine::Log::error("no ExitCarScript in the scene to leave the bus");
    engine::Log::info("Working");
}

void TrafficStop::WheelRotationFalse() { spin(car, false); }

void TrafficStop::WheelRotationTrue() { spin(car, true); }
