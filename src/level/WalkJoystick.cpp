#include "level/WalkJoystick.h"

#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(WalkJoystick)

void WalkJoystick::onActivate() {
    if (!joystick) joystick = object().component<engine::Joystick>();
}

void WalkJoystick::onUpdate() {
    if (!joystick) return;
    engine::Prefs::setFloat(PrefKeys::JoyStickValX, joystick->horizontal());
    engine::Prefs::setFloat(PrefKeys::JoyStickValY, joystick->vertical());
}
