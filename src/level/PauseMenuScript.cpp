/*
 * Freezes and resumes the level through shared state: the static isGamePaused, the global time
 * scale and, on the ways out, the global volume. Resume restores these first and then runs a
 * chain, the shrink tween, off_pause() and on_com(), that ends with the panel hidden. Restart and
 * Home restore the same state before leaving, one by a delayed load and the other by a transition
 * routine. The two control options swap the visible controls and store the choice that onStart()
 * reads back for the ticks.
 */
#include "level/PauseMenuScript.h"

#include "flow/LoadingTransition.h"
#include "level/GameplayScript.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "state/PrefKeys.h"

using engine::Audio;
using engine::Prefs;
using engine::Time;

BUSLINE_COMPONENT(PauseMenuScript)

void PauseMenuScript::describe(engine::TypeBuilder<PauseMenuScript>& t) {
    t.field("PauseDialog", &PauseMenuScript::PauseDialog);
    t.field("bar", &PauseMenuScript::bar);
    t.field("buttonsTick", &PauseMenuScript::buttonsTick);
    t.field("steeringTick", &PauseMenuScript::steeringTick);
    t.field("LeftButton", &PauseMenuScript::LeftButton);
    t.field("RightButton", &PauseMenuScript::RightButton);
    t.field("Steering", &PauseMenuScript::Steering);
    t.op("PauseButtonClicked", &PauseMenuScript::PauseButtonClicked);
    t.op("ShowPauseDailog", &PauseMenuScript::ShowPauseDailog);
    t.op("HidePauseDialog", &PauseMenuScript::HidePauseDialog);
    t.op("ResumeButtonClicked", &PauseMenuScript::ResumeButtonClicked);
    t.op("ButtonsOptionClicked", &PauseMenuScript::ButtonsOptionClicked);
    t.op("SteeringOptionClicked", &PauseMenuScript::SteeringOptionClicked);
    t.op("RestartButtonClicked", &PauseMenuScript::RestartButtonClicked);
    t.op("HomeButtonClicked", &PauseMenuScript::HomeButtonClicked);
    t.op("onresumefreemode", &PauseMenuScript::onresumefreemode);
    t.op("load_level", &PauseMenuScript::load_level);
    t.op("load_level_GP", &PauseMenuScript::load_level_GP);
    t.op("off_pause", &PauseMenuScript::off_pause);
    t.op("on_com", &PauseMenuScript::on_com);
}

void PauseMenuScript::onStart() {
    engine::Log::info(engine::formatNumber(Prefs::getInt(PrefKeys::Controls)));
    // The flag is static and outlives the scene, so each start clears it.
    isGamePaused = false;
    // 2 stands for the buttons and 1 for the steering wheel; any other value leaves both ticks as
    // the scene set them.
    switch (Prefs::getInt(PrefKeys::Controls, PrefKeys::ControlsDefault)) {
        case 2:
            setActive(steeringTick, false);
            setActive(buttonsTick, true);
            break;
        case 1:
            setActive(steeringTick, true);
            setActive(buttonsTick, false);
            break;
        default:
            break;
    }
}

void PauseMenuScript::PauseButtonClicked() {
    Audio::playCue("buttonclick");
    isGamePaused = true;
    ShowPauseDailog();
}

// Stops time without setting isGamePaused; only PauseButtonClicked() does both.
void PauseMenuScript::ShowPauseDailog() {
    setActive(PauseDialog, true);
    Time::setTimeScale(0);
}

// Hides the dialog at once, without the tween, and leaves isGamePaused as it is.
void PauseMenuScript::HidePauseDialog() {
    setActive(PauseDialog, false);
    Time::setTimeScale(1);
}

// Play is running again before the tween starts, so the level already moves while the panel
// shrinks for half a second.
void PauseMenuScript::ResumeButtonClicked() {
    Time::setTimeScale(1);
    Audio::playCue("buttonclick");
    if (auto* level = engine::findFirst<GameplayScript>()) level->ShowGameButtons();
    if (engine::Object* meter = engine::find("Meter")) meter->setActive(false);
    Audio::setGlobalVolume(1);
    isGamePaused = false;
    // The time bar is hidden in mode 1 only; other modes keep theirs as it is.
    if (Prefs::getInt(PrefKeys::SelectedMode) == 1)
        if (engine::Object* timebar = engine::find("timebar")) timebar->setActive(false);
    // The completion call is found by name, so it must stay in step with the op in describe().
    engine::Tween::scaleTo(&object(), {.x = 0,
                                       .y = 0,
                                       .time = 0.5f,
                                       .ease = engine::EaseType::InBack,
                                       .realTime = true,
                                       .completionCall = "off_pause"});
}

// Brings the shrunken panel back to full scale while it is still active; without this it would
// reopen at scale 0.
void PauseMenuScript::off_pause() {
    engine::Log::info("off");
    engine::Tween::scaleTo(&object(), {.x = 1,
                                       .y = 1,
                                       .time = 0.01f,
                                       .ease = engine::EaseType::Linear,
                                       .realTime = true,
                                       .completionCall = "on_com"});
}

// Last step of the chain: hides the object this component sits on, which the tweens scaled, and
// not the PauseDialog reference.
void PauseMenuScript::on_com() {
    object().setActive(false);
}

// Takes effect in the running level and is stored as 2, so the next onStart() ticks the same
// option.
void PauseMenuScript::ButtonsOptionClicked() {
    Audio::playCue("buttonclick");
    setActive(steeringTick, false);
    setActive(buttonsTick, true);
    setActive(Steering, false);
    setActive(LeftButton, true);
    setActive(RightButton, true);
    Prefs::setInt(PrefKeys::Controls, 2);
}

// The mirror of ButtonsOptionClicked(), stored as 1.
void PauseMenuScript::SteeringOptionClicked() {
    Audio::playCue("buttonclick");
    setActive(steeringTick, true);
    setActive(buttonsTick, false);
    setActive(Steering, true);
    setActive(LeftButton, false);
    setActive(RightButton, false);
    Prefs::setInt(PrefKeys::Controls, 1);
}

void PauseMenuScript::RestartButtonClicked() {
    Audio::playCue("buttonclick");
    Audio::setGlobalVolume(1);
    isGamePaused = false;
    // Must come before callLater(), whose delay runs in scaled time: at scale 0 the 1.2 s would
    // not pass and the level would not reload.
    Time::setTimeScale(1);
    callLater("load_level_GP", 1.2);
}

void PauseMenuScript::HomeButtonClicked() {
    Audio::playCue("buttonclick");
    Audio::setGlobalVolume(1);
    isGamePaused = false;
    // The time scale is global, so it is set back here and not carried into the main menu.
    Time::setTimeScale(1);
    startRoutine(LoadingTransition::run({.target = "MainMenu", .frameWait = true, .bar = bar}),
                 "load_level_home");
}

// Restores time only; the panel, the volume and isGamePaused stay as they are.
void PauseMenuScript::onresumefreemode() {
    Time::setTimeScale(1);
}

void PauseMenuScript::load_level() {
    engine::SceneManager::current().loadScene("ModeSelection");
}

// Reached by name from RestartButtonClicked() once its delay has passed.
void PauseMenuScript::load_level_GP() {
    engine::SceneManager::current().loadScene("MYgameplay");
}
