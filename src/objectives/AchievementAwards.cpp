/*
 * Watches the game's shared state each frame and calls the Manager's unlock methods. Mode 1 adds
 * up driving time and returns early; the other modes wait for the completed flag to rise and then
 * tell a win from a failure.
 */
#include "objectives/AchievementAwards.h"

#include "level/GameplayScript.h"
#include "level/PauseMenuScript.h"
#include "objectives/StuntFinalPosition.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(AchievementAwards)

void AchievementAwards::onStart() {
    if (!manager) manager = engine::findFirst<Manager>();
    // The flag is static, so one already set at the start must not count as a level just won.
    wasComplete_ = GameplayScript::isGameComplete;
}

void AchievementAwards::award(void (Manager::*unlock)()) {
    if (!manager) return;
    (manager.get()->*unlock)();
}

void AchievementAwards::onUpdate() {
    int mode = engine::Prefs::getInt(PrefKeys::SelectedMode);
    if (mode == 1) {
        // Time before the start, after completion or in pause is not counted.
        if (GameplayScript::isGameStarted && !GameplayScript::isGameComplete && !PauseMenuScript::isGamePaused)
            drivenSeconds_ += engine::Time::frameTime();
        if (!cityAwarded_ && drivenSeconds_ >= cityDriveSeconds) {
            // Set before the award, so later frames past the limit do not report it again.
            cityAwarded_ = true;
            award(&Manager::unlockachievment1);
        }
        return;
    }
    bool complete = GameplayScript::isGameComplete;
    // True only in the frame where the flag goes from false to true, which gives one award per
    // completion.
    bool ended = complete && !wasComplete_;
    wasComplete_ = complete;
    if (!ended) return;
    // a level ends won unless its failed dialog is up
    GameplayScript* level = GameplayScript::instance.get();
    bool won = level && !(level->GameFailDialog && level->GameFailDialog->activeSelf());
    if (!won) return;
    // isOver tells a stunt finish from an ordinary level.
    award(StuntFinalPosition::isOver ? &Manager::unlockachievment2 : &Manager::unlockachievment);
}
