/*
 * Turns drags and idle time into two accumulated angles and passes both to SetRotation after each
 * change.
 */
#include "menus/HangarCamera.h"

#include "platform/core/Time.h"

BUSLINE_COMPONENT(HangarCamera)

void HangarCamera::onStart() {
    _idleTimer = 0;
    SetTarget(_cameraTarget.get());
    if (_touchController)
        _touchController->EventTouchMoved.add([this](glm::vec2 delta) { ToucheMoved(delta); }, this);
    _camRotationY = 5.6f;
    _camRotationX = 0;
    SetRotation(_camRotationX, _camRotationY);
}

void HangarCamera::ToucheMoved(glm::vec2 delta) {
    _camRotationX += 2 * delta.x;
    _camRotationY -= delta.y;
    SetRotation(_camRotationX, _camRotationY);
    _idleTimer = 0;
}

void HangarCamera::onUpdate() {
    // Each drag zeroes this timer, so the spin begins only after more than 0.5 s without one.
    _idleTimer += engine::Time::frameTime();
    if (_idleTimer > 0.5f) {
        _camRotationX += engine::Time::frameTime();
        SetRotation(_camRotationX, _camRotationY);
    }
}
