/*
 * Answers the level-complete dialog's buttons and loads the next scene through LoadingTransition.
 * Next and Home raise the saved level key first, while Restart and the goto_ operations leave it
 * alone. The loads are started by name, so the strings in the handlers depend on the registrations
 * in describe.
 */
#include "level/GameCompleteScript.h"

#include "ads/ArvestaAds.h"
#include "flow/LoadingTransition.h"
#include "level/LevelProgress.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

using engine::Audio;
using engine::formatNumber;
using engine::Prefs;

BUSLINE_COMPONENT(GameCompleteScript)

void GameCompleteScript::describe(engine::TypeBuilder<GameCompleteScript>& t) {
    // Registers the inherited dialog's entries through the same builder, ahead of this class's
    // own.
    auto base = t.as<LevelEndDialog>();
    LevelEndDialog::describe(base);
    t.field("next", &GameCompleteScript::next);
    t.field("restart", &GameCompleteScript::restart);
    t.op("NextButtonClicked", &GameCompleteScript::NextButtonClicked);
    t.op("HomeButtonClicked", &GameCompleteScript::HomeButtonClicked);
    t.op("RestartButtonClicked", &GameCompleteScript::RestartButtonClicked);
    t.op("get_2x_coins", &GameCompleteScript::get_2x_coins);
    t.op("goto_home", &GameCompleteScript::goto_home);
    t.op("goto_restrt", &GameCompleteScript::goto_restrt);
    // startRoutine and callLater below use these strings; a rename has to change both places.
    t.routine("load_level", &GameCompleteScript::load_level);
    t.routine("load_level_GP", &GameCompleteScript::load_level_GP);
    t.routine("load_level_home", &GameCompleteScript::load_level_home);
}

// Returns the key's value after the raise, or nothing when the selected mode has no progress
// entry, in which case nothing is written.
std::optional<int> GameCompleteScript::raiseLevelKey() {
    auto progress = LevelProgress::forSelectedMode();
    if (!progress) return std::nullopt;
    bool logged = progress->mode == 2;
    if (logged) engine::Log::info("after" + formatNumber(Prefs::getInt(progress->key)));
    int raised = progress->raise();
    if (logged) engine::Log::info("before" + formatNumber(raised));
    return raised;
}

void GameCompleteScript::NextButtonClicked() {
    engine::Time::setTimeScale(1);
    Audio::playCue("buttonclick");
    auto progress = LevelProgress::forSelectedMode();
    // Without a progress entry Next starts no load.
    if (!progress) return;
    // The check above covers this dereference too, since raiseLevelKey looks up the same selected
    // mode.
    int raised = *raiseLevelKey();
    // Compares the value after the raise: with a lastBeforeHome of 9, a raise to 9 opens mode
    // selection and a raise to 10 opens the main menu.
    startRoutine(raised > progress->lastBeforeHome ? "load_level_home" : "load_level");
}

void GameCompleteScript::HomeButtonClicked() {
    Audio::playCue("buttonclick");
    engine::Time::setTimeScale(1);
    // The result is ignored, so Home leads to the menu even in a mode without a level key.
    raiseLevelKey();
    startRoutine("load_level_home");
}

void GameCompleteScript::RestartButtonClicked() {
    engine::Time::setTimeScale(1);
    if (loading) loading->setActive(true);
    Audio::playCue("buttonclick");
    startRoutine("load_level_GP");
}

void GameCompleteScript::get_2x_coins() {
    // Stored before the video is requested, so the request already finds it set.
    Prefs::setInt(PrefKeys::get_double_coins, 1);
    ArvestaAds::Instance().ShowRewardedVideo(0);
}

void GameCompleteScript::goto_home() {
    startRoutine("load_level_home");
}

void GameCompleteScript::goto_restrt() {
    callLater("load_level_GP", 1.2);
}

// Not a coroutine itself: it returns the transition's routine, which is then what startRoutine
// runs.
engine::Routine GameCompleteScript::load_level() {
    return LoadingTransition::run(
        {.target = "ModeSelection", .frameWait = true, .bar = bar, .doneLog = true});
}

engine::Routine GameCompleteScript::load_level_GP() {
    return LoadingTransition::run({.target = "MYgameplay", .bar = bar});
}

engine::Routine GameCompleteScript::load_level_home() {
    return LoadingTransition::run({.target = "MainMenu", .frameWait = true, .bar = bar});
}
