#pragma once
// Publishes the on-screen walking joystick's axes under "JoyStickValX" and
// "JoyStickValY" every frame, for the walking character; on the desktop the
// keys and a gamepad stick push it while no pointer holds it.
#include "platform/core/Registry.h"
#include "platform/ui/Joystick.h"

class WalkJoystick : public engine::Behaviour {
public:
    engine::Ref<engine::Joystick> joystick;  // empty: the Joystick on the same object

    static void describe(engine::TypeBuilder<WalkJoystick>& t) { t.field("joystick", &WalkJoystick::joystick); }

    void onActivate() override;
    void onUpdate() override;
};
