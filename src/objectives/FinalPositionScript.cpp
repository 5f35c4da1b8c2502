/*
 * Runs the final stop as a chain: parking hides the guides and schedules the door, the door shows
 * the passenger and starts the walk, and DriveBusAgain reports the win.
 */
#include "objectives/FinalPositionScript.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

BUSLINE_COMPONENT(FinalPositionScript)

void FinalPositionScript::parked() {
    if (engine::Object* arrow = object().childNamed("arrow")) arrow->setActive(false);
    if (engine::Object* marker = object().child(0)) marker->setActive(false);
    callLater("DoorOpenButtonClicked", 1.5);
}

void FinalPositionScript::DoorOpenButtonClicked() {
    if (Characters) Characters->setActive(true);
    startPassengerWalk();
}

void FinalPositionScript::DriveBusAgain() {
    isPassengerIsInTheBus = true;
    engine::Log::info("2x");
    GameplayScript* level = GameplayScript::instance.get();
    // The static instance can be empty, so the scene is searched next; with no controller at all
    // nothing is completed.
    if (!level) level = engine::findFirst<GameplayScript>();
    if (level) level->ShowGameComplete();
}
