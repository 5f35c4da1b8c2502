/*
 * Sets up the level screen for the mode stored in SelectedMode and passes the player's pick on
 * through preferences. onCreate shows the mode's panel, onStart hides lock icons up to the stored
 * level key, and a level button writes that same key before the transition to the garage starts.
 * The back button and the back key share one routine that leads to the mode screen.
 */
#include "menus/LevelSelectionScript.h"

#include "flow/LoadingTransition.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/PrefKeys.h"

using engine::Log;
using engine::Prefs;

BUSLINE_COMPONENT(LevelSelectionScript)

namespace {

// The mode panel of a level mode (2, 3, 4 -> 0, 1, 2); -1 for other modes.
int panelOf(int mode) {
    // Callers must test for -1 before casting the result to size_t, where it would become a huge
    // index.
    return mode >= 2 && mode <= 4 ? mode - 2 : -1;
}

}  // namespace

void LevelSelectionScript::describe(engine::TypeBuilder<LevelSelectionScript>& t) {
    t.field("mood_seletion", &LevelSelectionScript::mood_seletion);
    t.field("Loading", &LevelSelectionScript::Loading);
    t.field("bar", &LevelSelectionScript::bar);
    t.field("playableLevels", &LevelSelectionScript::playableLevels);
    t.op("LevelButtonClicked", &LevelSelectionScript::LevelButtonClicked);
    t.op("onpopupnewcross", &LevelSelectionScript::onpopupnewcross);
    t.op("cross", &LevelSelectionScript::cross);
    t.op("LoadBusSelection", &LevelSelectionScript::LoadBusSelection);
    t.op("SelectButtonClicked", &LevelSelectionScript::SelectButtonClicked);
    t.op("BackButtonClicked", &LevelSelectionScript::BackButtonClicked);
    t.op("BackButtonClickednew", &LevelSelectionScript::BackButtonClickednew);
}

// Once a step yields null, the later steps keep it, so a layout that breaks off at any depth gives
// null instead of a crash. The panel index must not be negative.
engine::Object* LevelSelectionScript::lockContainer(int panel) const {
    engine::Object* o = mood_seletion ? mood_seletion->child(static_cast<size_t>(panel)) : nullptr;
    o = o ? o->child(0) : nullptr;
    o = o ? o->child(0) : nullptr;
    return o ? o->child(1) : nullptr;
}

void LevelSelectionScript::onCreate() {
    int panel = panelOf(Prefs::getInt(PrefKeys::SelectedMode));
    if (panel >= 0 && mood_seletion)
        if (engine::Object* p = mood_seletion->child(static_cast<size_t>(panel))) p->setActive(true);
}

void LevelSelectionScript::onStart() {
    engine::Time::setTimeScale(1);
    int mode = Prefs::getInt(PrefKeys::SelectedMode);
    int panel = panelOf(mode);
    if (panel < 0) return;
    // The dereference relies on modes 2 to 4 having a level key; the panel check above has already
    // returned for any other mode.
    int key = Prefs::getInt(*PrefKeys::levelKeyForMode(mode));
    Log::info(engine::formatNumber(key));
    engine::Object* locks = lockContainer(panel);
    if (!locks) return;
    // A panel without an entry in playableLevels has no limit of its own, so its lock count stands
    // in.
    int playable = panel < static_cast<int>(playableLevels.size()) ? playableLevels[static_cast<size_t>(panel)]
                                                                   : static_cast<int>(locks->childCount());
    // The key is a zero-based level and is included: with key 3, 10 locks and 3 playable levels, b
    // runs from 0 to 3 but only locks 0 to 2 are hidden.
    for (int b = 0; b <= key && b < static_cast<int>(locks->childCount()); ++b)
        if (b < playable) locks->child(static_cast<size_t>(b))->setActive(false);
}

void LevelSelectionScript::onUpdate() {
    if (engine::Input::current().backPressed()) {
        // BackButtonClickednew does not show the loading panel itself, unlike BackButtonClicked,
        // so the back key does it here.
        if (Loading) Loading->setActive(true);
        BackButtonClickednew();
    }
}

void LevelSelectionScript::LevelButtonClicked(int level) {
    engine::Audio::playCue("buttonclick");
    // A mode without a level key stores nothing, yet the move to the garage still follows.
    if (auto key = PrefKeys::levelKeyForMode(Prefs::getInt(PrefKeys::SelectedMode))) Prefs::setInt(*key, level);
    onpopupnewcross();
}

void LevelSelectionScript::onpopupnewcross() {
    if (Loading) Loading->setActive(true);
    startRoutine(LoadingTransition::run({.target = "BusSelection", .startLog = true, .frameWait = true, .bar = bar}),
                 "LoadScene");
    Log::info("Currentr Level is " + engine::formatNumber(Prefs::getInt(PrefKeys::CurrentLevel)));
}

void LevelSelectionScript::cross() {
    engine::SceneManager::current().loadScene("BusSelection");
}

void LevelSelectionScript::LoadBusSelection() {
    startRoutine(LoadBusSelectionLater(), "LoadBusSelection");
}

engine::Routine LevelSelectionScript::LoadBusSelectionLater() {
    co_await engine::waitSeconds(0.2);
    engine::SceneManager::current().loadSceneAsync("BusSelection", true);
}

void LevelSelectionScript::SelectButtonClicked() {
    engine::Audio::playCue("buttonclick");
}

void LevelSelectionScript::BackButtonClicked() {
    engine::Audio::playCue("buttonclick");
    if (Loading) Loading->setActive(true);
    startRoutine(WaitforBack(), "WaitforBack");
}

void LevelSelectionScript::BackButtonClickednew() {
    engine::Audio::playCue("buttonclick");
    startRoutine(WaitforBack(), "WaitforBack");
}

engine::Routine LevelSelectionScript::WaitforBack() {
    // No co_await here: this hands on the routine that LoadingTransition builds, with a 0.1 s wait
    // before the load.
    return LoadingTransition::run(
        {.target = "ModeSelection", .preWait = 0.1f, .startLog = true, .frameWait = true, .bar = bar});
}
