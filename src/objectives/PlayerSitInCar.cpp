/*
 * Offers the enter button while the on-foot player's volume overlaps the bus. A click returns the
 * game to driving: the follow camera goes to the bus's pivot, the driving interface comes back,
 * the walking controls and the player are hidden, and ExitCarScript is told last.
 */
#include "objectives/PlayerSitInCar.h"

#include "level/GameplayScript.h"
#include "objectives/ExitCarScript.h"
#include "objectives/FirstColliderTag.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(PlayerSitInCar)

void PlayerSitInCar::onOverlapBegin(engine::Collider& other) {
    if (!firstColliderTagged(other, "sitcar")) return;
    setActive(enterCarButton, true);
    engine::Log::info("here");
}

void PlayerSitInCar::onOverlapStay(engine::Collider&) { setActive(enterCarButton, true); }

void PlayerSitInCar::onOverlapEnd(engine::Collider&) { setActive(enterCarButton, false); }

void PlayerSitInCar::EnterButtonClicked() {
    ExitCarScript* exit = ExitCarScript::inScene();
    if (exit) setActive(exit->speedmeter, true);
    int bus = engine::Prefs::getInt(PrefKeys::SelectedBus, 1);
    const engine::Ref<engine::Object>* pivots[] = {&carCom1, &carCom2, &carCom3, &carCom4};
    // Bus 2 takes pivots[1], which is carCom2. Higher numbers have no pivot here; OnFootBusHold
    // aims the camera for those.
    if (bus >= 1 && bus <= 4)
        if (engine::FollowCamera* camera = ExitCarScript::followCamera()) {
            camera->setTarget(pivots[bus - 1]->get());
            camera->followVelocity = true;
        }
    // Falls back to a scene search when the static instance is not set.
    if (GameplayScript* level = GameplayScript::instance ? GameplayScript::instance.get() : engine::findFirst<GameplayScript>())
        level->ShowGameButtons();
    setActive(joystick, false);
    // When this is also ExitCarScript's player, hiding it is the change that makes OnFootBusHold
    // release its bus.
    setActive(player, false);
    setActive(enterCarButton, false);
    setActive(exitButton, true);
    if (exit) exit->CarKinematicFalse();
}
