/*
 * Leads out of a failed level: each button restores the time scale, plays the click and starts a
 * named routine that returns a LoadingTransition. The two restart forms share restart() and differ
 * only in the routine they name, and so in the scene they open.
 */
#include "level/GameFailScript.h"

#include "flow/LoadingTransition.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"

using engine::Audio;

BUSLINE_COMPONENT(GameFailScript)

void GameFailScript::describe(engine::TypeBuilder<GameFailScript>& t) {
    auto base = t.as<LevelEndDialog>();
    LevelEndDialog::describe(base);
    t.op("RestartButtonClicked", &GameFailScript::RestartButtonClicked);
    t.op("RestartButtonClicked2", &GameFailScript::RestartButtonClicked2);
    t.op("HomeButtonClicked", &GameFailScript::HomeButtonClicked);
    t.routine("load_level", &GameFailScript::load_level);
    t.routine("load_level2", &GameFailScript::load_level2);
    t.routine("load_level_home", &GameFailScript::load_level_home);
}

// `routine` must be a name registered in describe. The loading object is shown first, so it is
// already up when the load begins.
void GameFailScript::restart(const char* routine) {
    engine::Time::setTimeScale(1);
    if (loading) loading->setActive(true);
    Audio::playCue("buttonclick");
    startRoutine(routine);
}

void GameFailScript::RestartButtonClicked() {
    restart("load_level");
}
void GameFailScript::RestartButtonClicked2() {
    restart("load_level2");
}

// Unlike restart(), this leaves the `loading` object as it is.
void GameFailScript::HomeButtonClicked() {
    Audio::playCue("buttonclick");
    engine::Time::setTimeScale(1);
    startRoutine("load_level_home");
}

// Sets neither preWait nor frameWait, so nothing delays the start of the load.
engine::Routine GameFailScript::load_level() {
    return LoadingTransition::run({.target = "MYgameplay", .bar = bar});
}
engine::Routine GameFailScript::load_level2() {
    return LoadingTransition::run({.target = "CityStuntMode", .bar = bar});
}
engine::Routine GameFailScript::load_level_home() {
    return LoadingTransition::run({.target = "MainMenu", .bar = bar});
}
