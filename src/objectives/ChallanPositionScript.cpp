/*
 * Stops the walking player and opens a dialog when a tagged collider enters. Closing it is a
 * separate step, DialougeBoxFalse, which ExitCarScript::OkButtonclicked also calls.
 */
#include "objectives/ChallanPositionScript.h"

#include "objectives/ExitCarScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(ChallanPositionScript)

void ChallanPositionScript::onOverlapBegin(engine::Collider& other) {
    // While the dialog is showing, further entries are ignored, so it is not opened twice.
    if (other.object().tag() != "challan" || (challandialouge && challandialouge->activeInHierarchy())) return;
    // The walking character reads these at every physics step: zero stops it now.
    engine::Prefs::setFloat(PrefKeys::JoyStickValX, 0.f);
    engine::Prefs::setFloat(PrefKeys::JoyStickValY, 0.f);
    // The zeros above last only until something writes the values again, so MyJoystick is switched
    // off as well.
    if (ExitCarScript* exit = ExitCarScript::inScene())
        if (exit->MyJoystick) exit->MyJoystick->setActive(false);
    engine::Log::info("joystick false");
    if (challandialouge) challandialouge->setActive(true);
}

// Closes the dialog, hides the path and brings in the passenger with its animator running; each
// unset reference is skipped.
void ChallanPositionScript::DialougeBoxFalse() {
    if (challandialouge) challandialouge->setActive(false);
    if (parkingpath) parkingpath->setActive(false);
    if (passengercharacter) {
        passengercharacter->setActive(true);
        if (auto* animator = passengercharacter->componentInChildren<engine::Animator>()) animator->setEnabled(true);
    }
}
