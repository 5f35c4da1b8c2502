/*
 * Turns pointer events on a UI element into a steering value. onStart fixes the wheel's centre on
 * the screen and hooks the three pointer listeners; these add the change in pointer angle since
 * the previous event to wheelAngle. onUpdate unwinds that angle while no pointer holds the wheel,
 * then draws and sends it. The centre is measured once, so the angles rely on the rectangle
 * staying where it was at start.
 */
#include "level/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/PointerHandler.h"

BUSLINE_COMPONENT(SteeringWheel)

void SteeringWheel::onStart() {
    if (!UI_Element) return;
    rectT = UI_Element->object().component<engine::UiRect>();
    engine::PointerHandler& handler = engine::PointerHandler::on(UI_Element->object());
    handler.downListeners.add([this](const engine::PointerEvent& e) { pressed(e.position); }, this);
    handler.dragListeners.add([this](const engine::PointerEvent& e) { dragged(e.position); }, this);
    handler.upListeners.add([this](const engine::PointerEvent& e) { released(e.position); }, this);
    if (rectT) {
        auto corners = rectT->screenCorners();
        glm::vec2 low = corners[0], high = corners[0];
        for (const glm::vec2& c : corners) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
        centerPoint = {low.x + (high.x - low.x) / 2, low.y + (high.y - low.y) / 2};
    }
}

float SteeringWheel::pointerAngle(glm::vec2 pointer) const {
    glm::vec2 d = pointer - centerPoint;
    float length = glm::length(d);
    // At the centre there is no direction, and the division below would be by zero.
    if (length < 1e-6f) return 0;
    float cosine = std::clamp(d.y / length, -1.f, 1.f);
    return glm::degrees(std::acos(cosine));
}

void SteeringWheel::pressed(glm::vec2 pointer) {
    wheelBeingHeld = true;
    wheelPrevAngle = pointerAngle(pointer);
}

void SteeringWheel::dragged(glm::vec2 pointer) {
    float a = pointerAngle(pointer);
    if (glm::length(pointer - centerPoint) > 20) {
        float d = a - wheelPrevAngle;
        // The unsigned angle grows clockwise on the right half and shrinks clockwise on the left,
        // hence the flipped sign: 30 to 40 on the right and 40 to 30 on the left both add 10.
        wheelAngle += centerPoint.x < pointer.x ? d : -d;
        wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    }
    // Updated even within 20 units of the centre, where turns are ignored, so that leaving that
    // zone causes no jump.
    wheelPrevAngle = a;
}

void SteeringWheel::released(glm::vec2 pointer) {
    dragged(pointer);
    wheelBeingHeld = false;
}

void SteeringWheel::onUpdate() {
    if (!wheelBeingHeld && std::fabs(wheelAngle) > 1e-4f) {
        float step = wheelReleasedSpeed * engine::Time::frameTime();
        // A step longer than the remaining angle ends at zero instead of swinging past it: 300
        // degrees per second over 0.02 s is 6, so an angle of 4 becomes 0.
        if (std::fabs(step) > std::fabs(wheelAngle))
            wheelAngle = 0;
        else
            wheelAngle += wheelAngle > 0 ? -step : step;
    }
    if (rectT) rectT->transform().setLocalEulerAngles({0, 0, -wheelAngle});
    if (InputController && maximumSteeringAngle != 0)
        InputController->sendMessage("SetSteerInput", wheelAngle / maximumSteeringAngle);
}
