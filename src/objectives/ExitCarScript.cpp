/*
 * Runs the on-foot part of a level, from leaving the bus to completion. ExitCarClicked swaps
 * driving for walking, OkButtonclicked closes the fine dialog and brings up the dance dialog, and
 * either answer there schedules Gamecomplete. The steps are chained by callLater, which takes a
 * method's name as a string, so renaming one of these methods means changing the string too.
 */
#include "objectives/ExitCarScript.h"

#include "level/GameplayScript.h"
#include "objectives/ChallanPositionScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(ExitCarScript)

namespace {
// Falls back to a scene search when the static instance is not set; may still return null, so
// callers check.
GameplayScript* controller() {
    return GameplayScript::instance ? GameplayScript::instance.get() : engine::findFirst<GameplayScript>();
}
}  // namespace

engine::FollowCamera* ExitCarScript::followCamera() { return engine::findFirst<engine::FollowCamera>(); }

ExitCarScript* ExitCarScript::inScene() { return engine::findFirst<ExitCarScript>(); }

void ExitCarScript::ExitCarClicked() {
    setActive(speedmeter, false);
    engine::Log::info("Exit Car button Clicked");
    setActive(player, true);
    setActive(joystick, true);
    setActive(exitCarButton, false);
    if (engine::FollowCamera* camera = followCamera()) {
        // The camera follows playerCom, a separate reference from the player object that is moved
        // below.
        camera->setTarget(playerCom.get());
        camera->followVelocity = false;
    }
    if (GameplayScript* level = controller()) level->HideGameButtons();
    // Freezes all four bodies, not just the chosen bus; CarKinematicFalse undoes it.
    setBusesKinematic(true);
    int bus = engine::Prefs::getInt(PrefKeys::SelectedBus, 1);
    const engine::Ref<engine::Object>* positions[] = {&playerPos1, &playerPos2, &playerPos3, &playerPos4};
    // Bus 2 puts the player at playerPos2. A number outside 1 to 4 or an unset position leaves the
    // player where it stands.
    if (bus >= 1 && bus <= 4 && *positions[bus - 1] && player)
        player->transform().setPosition((*positions[bus - 1])->transform().position());
}

void ExitCarScript::CarKinematicFalse() { setBusesKinematic(false); }

void ExitCarScript::setBusesKinematic(bool on) {
    for (auto* body : {&carKinematic1, &carKinematic2, &carKinematic3, &carKinematic4})
        if (*body) (*body)->setKinematic(on);
}

// The fine dialog is closed first, and the dance dialog follows 1 s later.
void ExitCarScript::OkButtonclicked() {
    if (auto* fine = engine::findFirst<ChallanPositionScript>()) fine->DialougeBoxFalse();
    if (GPsound) GPsound->setEnabled(false);
    callLater("ShowDancingDialog", 1);
}

void ExitCarScript::ShowDancingDialog() { setActive(DanceDialog, true); }

void ExitCarScript::DanceDialogYesButtonClicked() {
    // Both timers start at this click: the dance begins after 1 s and completion comes at 18 s,
    // which leaves about 17 s of dancing.
    InvokeGameCompleteAfterDance();
    setActive(DanceDialog, false);
    callLater("StartDance", 1);
}

void ExitCarScript::DanceDialogNoButtonClicked() {
    InvokeGameCompleteWithoutDance();
    setActive(DanceDialog, false);
}

// The delay has to outlast StartDance's own 1 s delay plus the dance.
void ExitCarScript::InvokeGameCompleteAfterDance() { callLater("Gamecomplete", 18); }

void ExitCarScript::InvokeGameCompleteWithoutDance() { callLater("Gamecomplete", 2); }

void ExitCarScript::StartDance() {
    if (Dancesound) Dancesound->setEnabled(true);
    if (!PlayerAnimator) return;
    // Detached first, since switching PlayerAnimator off at the end would hide its children too.
    if (engine::Object* harry = PlayerAnimator->childNamed("Harry")) harry->detach();
    if (FakePoliceMan) {
        FakePoliceMan->setActive(true);
        // Takes over the spot of the object about to be hidden.
        FakePoliceMan->transform().setPosition(PlayerAnimator->transform().position());
    }
    PlayerAnimator->setActive(false);
}

// Both answers end here; without a controller only the log line is written.
void ExitCarScript::Gamecomplete() {
    engine::Log::info("1x");
    if (GameplayScript* level = controller()) level->ShowGameComplete();
}
