/*
 * Polls the pointer and derives press, move and release from one flag: FirstClick is true while no
 * press is being tracked. MouseStart is moved on each held frame, so deltas are per frame and not
 * measured from the start of the press.
 */
#include "menus/TouchController.h"

#include "platform/input/Input.h"

BUSLINE_COMPONENT(TouchController)

void TouchController::onStart() {
    FirstClick = true;
    _delta = glm::vec2(0.f);
}

void TouchController::onAfterUpdate() {
    const engine::Input& input = engine::Input::current();
    if (!input.pointerHeld()) {
        // FirstClick still false means a press was being tracked, so the release is raised once
        // and not on idle frames.
        if (!FirstClick) EventTouchReleased.invoke();
        FirstClick = true;
        _delta = glm::vec2(0.f);
        return;
    }
    glm::vec3 pointer(input.pointerPosition(), 0.f);
    if (FirstClick) {
        MouseStart = pointer;
        FirstClick = false;
        _delta = glm::vec2(0.f);
        EventTouchStarted.invoke(glm::vec2(MouseStart));
        return;
    }
    // A 20 pixel move since the last frame gives 2.
    _delta = glm::vec2(pointer - MouseStart) * 0.1f;
    MouseStart = pointer;
    EventTouchMoved.invoke(_delta);
}
