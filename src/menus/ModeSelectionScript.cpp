/*
 * Stores the picked mode in SelectedMode and starts the transition to the scene that mode needs
 * next. The four mode buttons go through pickMode, which writes the preference, and onmodecross
 * reads it back to choose the scene.
 */
#include "menus/ModeSelectionScript.h"

#include "flow/LoadingTransition.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

using engine::Prefs;

BUSLINE_COMPONENT(ModeSelectionScript)

void ModeSelectionScript::describe(engine::TypeBuilder<ModeSelectionScript>& t) {
    t.field("Loading", &ModeSelectionScript::Loading);
    t.field("bar", &ModeSelectionScript::bar);
    t.field("coins", &ModeSelectionScript::coins);
    t.op("cityStuntMode", &ModeSelectionScript::cityStuntMode);
    t.op("StuntMode", &ModeSelectionScript::StuntMode);
    t.op("mood3", &ModeSelectionScript::mood3);
    t.op("mood4", &ModeSelectionScript::mood4);
    t.op("onmodecross", &ModeSelectionScript::onmodecross);
    t.op("backbuttonclicked", &ModeSelectionScript::backbuttonclicked);
}

void ModeSelectionScript::onActivate() {
    // Each activation sets the mode back to 2, so onmodecross called without a pick leads to
    // LevelSelection.
    Prefs::setInt(PrefKeys::SelectedMode, 2);
}

void ModeSelectionScript::onUpdate() {
    if (coins) coins->text = " " + std::to_string(Prefs::getInt(PrefKeys::UserCash));
    if (engine::Input::current().backPressed()) {
        // backbuttonclicked leaves the loading panel alone, so the back key shows it here.
        if (Loading) Loading->setActive(true);
        backbuttonclicked();
    }
}

void ModeSelectionScript::cityStuntMode() { pickMode(1); }
void ModeSelectionScript::StuntMode() { pickMode(2); }
void ModeSelectionScript::mood3() { pickMode(3); }
void ModeSelectionScript::mood4() { pickMode(4); }

void ModeSelectionScript::pickMode(int mode) {
    if (Loading) Loading->setActive(true);
    engine::Audio::playCue("buttonclick");
    // Must precede onmodecross, which takes no argument and chooses its route from this
    // preference.
    Prefs::setInt(PrefKeys::SelectedMode, mode);
    onmodecross();
}

void ModeSelectionScript::onmodecross() {
    // A stored mode of 0 or less matches neither branch, so no scene is loaded.
    int mode = Prefs::getInt(PrefKeys::SelectedMode);
    // the free city first asks for its weather, then goes on to the garage
    if (mode == 1)
        startRoutine(load("EnvironmentSelection"), "LoadScene");
    else if (mode > 1)
        startRoutine(load("LevelSelection"), "LoadScene1");
}

void ModeSelectionScript::backbuttonclicked() {
    engine::Audio::playCue("buttonclick");
    startRoutine(load("MainMenu"), "LoadScene2");
}

engine::Routine ModeSelectionScript::load(const char* scene) {
    // The callers pass string literals, so the pointer stays valid while the routine runs over
    // several frames.
    return LoadingTransition::run({.target = scene, .startLog = true, .frameWait = true, .bar = bar});
}
