/*
 * Recomputes the guidance arrow from scratch each frame, after the normal updates. target() picks
 * one goal from the live state of the stops, hotel bays and fine points, and onAfterUpdate()
 * places the arrow over the walker or the bus and turns it to that goal. No goal is remembered
 * between frames, so a change of stage shows at once.
 */
#include "objectives/GoalPointer.h"

#include <cmath>

#include "objectives/ChallanPositionScript.h"
#include "objectives/ExitCarScript.h"
#include "objectives/HotelParkingScript.h"
#include "objectives/Hotelfinallparking.h"
#include "objectives/ParkingBay.h"
#include "objectives/ParkingboyScript.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(GoalPointer)

namespace {
bool shown(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

engine::Object* drivenBus() {
    engine::Object* cars = engine::find("Cars");
    // The stored bus number counts from 1 and children count from 0: bus 2 is child 1. A stored 0
    // gives -1, which the test below rejects before the cast could turn it into a huge index.
    int index = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault) - 1;
    engine::Object* bus = cars && index >= 0 ? cars->child(static_cast<size_t>(index)) : nullptr;
    return bus && bus->activeInHierarchy() ? bus : nullptr;
}

// A fine point whose driver has not had the fine yet.
engine::Object* pendingFine() {
    for (ChallanPositionScript* point : engine::findAll<ChallanPositionScript>())
        if (!shown(point->passengercharacter) && !shown(point->challandialouge)) return &point->object();
    return nullptr;
}
}  // namespace

ParkingBay* GoalPointer::nextGoal() {
    for (ParkingBay* bay : engine::findAll<ParkingBay>())
        if (!bay->isReadyTostartParking && !bay->object().destroyed()) return bay;
    return nullptr;
}

engine::Object* GoalPointer::target(bool& onFoot) {
    ExitCarScript* exit = ExitCarScript::inScene();
    onFoot = exit && shown(exit->player);
    ParkingboyScript* boy = engine::findFirst<ParkingboyScript>();
    if (onFoot) {
        if (engine::Object* fine = pendingFine()) return fine;
        // Once the walker is the attendant himself he is no longer the goal, and the arrow leads
        // back to the bus.
        if (boy && shown(boy->parkingboypath) && exit->player.get() != boy->parkingboyoriginal.get()) return &boy->object();
        return drivenBus();
    }
    // The order sets the priority: an open stop wins over the hotel bays, and a fine point is
    // tried last.
    if (ParkingBay* bay = nextGoal()) return &bay->object();
    if (auto* entrance = engine::findFirst<HotelParkingScript>(); entrance && shown(entrance->hotelparkingpath))
        return &entrance->object();
    if (auto* bay = engine::findFirst<Hotelfinallparking>(); bay && boy && shown(boy->finalparkingpath)) return &bay->object();
    return pendingFine();
}

void GoalPointer::onAfterUpdate() {
    bool onFoot = false;
    engine::Object* goal = target(onFoot);
    ExitCarScript* exit = ExitCarScript::inScene();
    engine::Object* over = onFoot ? exit->player.get() : drivenBus();
    bool show = goal && over && goal != over;
    // Only the model is hidden; this object stays active, so the next frame can show the arrow
    // again.
    if (engine::Object* model = object().child(0)) model->setActive(show);
    if (!show) return;
    glm::vec3 from = over->transform().position();
    glm::vec3 to = goal->transform().position();
    // The angle is measured from +z towards +x: a goal 10 m along +x gives atan2(10, 0), or 90
    // degrees, and one along +z gives 0. Height is left out, so the arrow stays level.
    float yaw = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    transform().setPose(from + glm::vec3(0, onFoot ? footHeight : height, 0), engine::Transform::eulerToQuat({0, yaw, 0}));
    float scale = onFoot ? footScale : 1.f;
    transform().setLocalScale({scale, scale, scale});
}
