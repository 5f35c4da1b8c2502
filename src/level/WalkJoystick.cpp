#include "level/WalkJoystick.h"

#include "platform/files/Platform.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(WalkJoystick)

void WalkJoystick::onActivate() {
    if (!joystick) joystick = object().component<engine::Joystick>();
}

void WalkJoystick::onUpdate() {
    if (!joystick) return;
    glm::vec2 stick = joystick->axes();
    // On the desktop the keys and a gamepad's stick push the joystick while no
    // pointer holds it; they reach the character only through these two keys,
    // so hiding the joystick stops the walk whatever is held.
    if (!joystick->isHeld() && !engine::Platform::isPhone()) {
        engine::Input& input = engine::Input::current();
        stick = {input.axis("Horizontal"), input.axis("Vertical")};
        if (glm::length(stick) > 1) stick = glm::normalize(stick);
    }
    engine::Prefs::setFloat(PrefKeys::JoyStickValX, stick.x);
    engine::Prefs::setFloat(PrefKeys::JoyStickValY, stick.y);
}
