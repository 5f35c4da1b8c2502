#include "objectives/GoalPointer.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "objectives/ParkingBay.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(GoalPointer)

ParkingBay* GoalPointer::nextGoal() {
    for (ParkingBay* bay : engine::findAll<ParkingBay>())
        if (!bay->isReadyTostartParking && !bay->object().destroyed()) return bay;
    return nullptr;
}

void GoalPointer::onAfterUpdate() {
    engine::Object* cars = engine::find("Cars");
    int index = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault) - 1;
    engine::Object* bus = cars && index >= 0 ? cars->child(static_cast<size_t>(index)) : nullptr;
    ParkingBay* goal = nextGoal();
    if (engine::Object* model = object().child(0)) model->setActive(goal && bus);
    if (!goal || !bus) return;
    glm::vec3 from = bus->transform().position();
    glm::vec3 to = goal->transform().position();
    float yaw = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
    transform().setPose(from + glm::vec3(0, height, 0), engine::Transform::eulerToQuat({0, yaw, 0}));
}
