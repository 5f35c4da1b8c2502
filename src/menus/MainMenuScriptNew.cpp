/*
 * Runs the main menu by toggling dialogs, writing the player's choices to preferences and starting
 * the transition to the mode screen. onStart hides the exit and rating dialogs and places the
 * quality picker, while onUpdate refreshes the coin text and handles the back key. The arrows and
 * showQualityOption share `number`: the arrows move it, and showQualityOption wraps it, displays
 * it and, when asked, applies and stores it.
 */
#include "menus/MainMenuScriptNew.h"

#include "flow/LoadingTransition.h"
#include "menus/FrontEndLinks.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderQuality.h"
#include "platform/services/Application.h"
#include "state/PrefKeys.h"

using engine::Audio;
using engine::Prefs;

BUSLINE_COMPONENT(MainMenuScriptNew)

void MainMenuScriptNew::describe(engine::TypeBuilder<MainMenuScriptNew>& t) {
    t.field("coins", &MainMenuScriptNew::coins);
    t.field("MainMenuButtons", &MainMenuScriptNew::MainMenuButtons);
    t.field("ExitDialog", &MainMenuScriptNew::ExitDialog);
    t.field("RateUsDialog", &MainMenuScriptNew::RateUsDialog);
    t.field("setting", &MainMenuScriptNew::setting);
    t.field("quality", &MainMenuScriptNew::quality);
    t.field("number", &MainMenuScriptNew::number);
    t.field("bar", &MainMenuScriptNew::bar);
    t.op("PlayButtonClicked", &MainMenuScriptNew::PlayButtonClicked);
    t.op("ButtonsOptionClicked", &MainMenuScriptNew::ButtonsOptionClicked);
    t.op("SteeringOptionClicked", &MainMenuScriptNew::SteeringOptionClicked);
    t.op("sound_off", &MainMenuScriptNew::sound_off);
    t.op("sound_on", &MainMenuScriptNew::sound_on);
    t.op("bg_sound_off", &MainMenuScriptNew::bg_sound_off);
    t.op("bg_sound_on", &MainMenuScriptNew::bg_sound_on);
    t.op("left_", &MainMenuScriptNew::left_);
    t.op("right_", &MainMenuScriptNew::right_);
    t.op("ShowExitDialog", &MainMenuScriptNew::ShowExitDialog);
    t.op("QuitButtonClicked", &MainMenuScriptNew::QuitButtonClicked);
    t.op("YesButtonClicked", &MainMenuScriptNew::YesButtonClicked);
    t.op("NoButtonClicked", &MainMenuScriptNew::NoButtonClicked);
    t.op("LikeButtonClicked", &MainMenuScriptNew::LikeButtonClicked);
    t.op("LaterButtonClicked", &MainMenuScriptNew::LaterButtonClicked);
    t.op("privacy_policy", &MainMenuScriptNew::privacy_policy);
    t.op("MoreAppsButtonClicked", &MainMenuScriptNew::MoreAppsButtonClicked);
    t.op("checkforrateus", &MainMenuScriptNew::checkforrateus);
    t.op("xc", &MainMenuScriptNew::xc);
    t.op("NewGameButtonClicked", &MainMenuScriptNew::NewGameButtonClicked);
    t.op("inhouseAdd", &MainMenuScriptNew::inhouseAdd);
}

void MainMenuScriptNew::show(const engine::Ref<engine::Object>& o, bool on) {
    engine::setActive(o, on);
}

// An unset reference counts as hidden, so the back-key chain can test panels the scene does not
// have.
bool MainMenuScriptNew::showing(const engine::Ref<engine::Object>& o) {
    return o && o->activeSelf();
}

void MainMenuScriptNew::onStart() {
    engine::Time::setTimeScale(1);
    show(RateUsDialog, false);
    show(ExitDialog, false);
    // Counts menu starts: with nothing stored, the default is read and the default plus one is
    // saved.
    Prefs::setInt(PrefKeys::ShowRateDialog, Prefs::getInt(PrefKeys::ShowRateDialog, PrefKeys::ShowRateDialogDefault) + 1);
    // The picker opens on the level the run is at (the stored one unless
    // --quality chose another for this run); opening it stores nothing.
    number = engine::RenderQuality::index(engine::RenderQuality::level());
    // A level past the last option falls back to option 0. With 3 options and level 3, the picker
    // shows option 0 while the run keeps level 3, since nothing is applied here.
    if (quality && number >= static_cast<int>(quality->childCount())) number = 0;
    showQualityOption(false);
}

void MainMenuScriptNew::onUpdate() {
    // Read again on each frame, so a balance changed elsewhere shows up without any notification.
    if (coins) coins->text = " " + std::to_string(Prefs::getInt(PrefKeys::UserCash));
    if (!engine::Input::current().backPressed()) return;
    // The order matters: an open settings panel takes the press even when the exit dialog is up
    // too. With neither showing, one press brings up the exit dialog and the next one quits.
    if (showing(setting))
        show(setting, false);
    else if (showing(ExitDialog))
        engine::Application::quit();
    else
        ShowExitDialog();
}

void MainMenuScriptNew::PlayButtonClicked() {
    Audio::playCue("buttonclick");
    startRoutine(LoadingTransition::run({.target = "ModeSelection", .startLog = true, .frameWait = true, .bar = bar}),
                 "LoadScene");
}

void MainMenuScriptNew::ButtonsOptionClicked() {
    Audio::playCue("buttonclick");
    // Controls holds 2 for the buttons and 1 for the steering option.
    Prefs::setInt(PrefKeys::Controls, 2);
}

void MainMenuScriptNew::SteeringOptionClicked() {
    Audio::playCue("buttonclick");
    Prefs::setInt(PrefKeys::Controls, 1);
}

void MainMenuScriptNew::sound_off() { Audio::setGlobalVolume(0); }
void MainMenuScriptNew::sound_on() { Audio::setGlobalVolume(1); }
// Only the flag changes here; the global volume is left alone. Nothing is stored, so the flag is
// true again in each new process.
void MainMenuScriptNew::bg_sound_off() { bg_sound_ = false; }
void MainMenuScriptNew::bg_sound_on() { bg_sound_ = true; }

void MainMenuScriptNew::right_() {
    // The highest value is 3. With 4 options the picker stops there; with 3 options a step right
    // from 2 gives 3, which showQualityOption turns back into 0.
    if (number <= 2) ++number;
    showQualityOption(true);
}

void MainMenuScriptNew::left_() {
    // Stops at option 0; unlike a step right, a step left does not wrap round.
    if (number >= 1) --number;
    showQualityOption(true);
}

void MainMenuScriptNew::showQualityOption(bool apply) {
    // Without a picker object the arrows still move `number`, but no level is applied or stored.
    if (!quality) return;
    // Must come before `number` is used as a child index and as a level; it catches only the value
    // one past the last option.
    if (number == static_cast<int>(quality->childCount())) number = 0;
    // The previously shown option is not remembered, so all are hidden before the current one is
    // shown.
    for (size_t i = 0; i < quality->childCount(); ++i) quality->child(i)->setActive(false);
    if (engine::Object* option = quality->child(static_cast<size_t>(number))) option->setActive(true);
    if (!apply) return;
    engine::RenderQuality::setLevel(engine::RenderQuality::fromIndex(number));
    Prefs::setInt(PrefKeys::QualityLevel, number);
}

void MainMenuScriptNew::ShowExitDialog() {
    Audio::playCue("buttonclick");
    show(MainMenuButtons, false);
    show(ExitDialog, true);
}

void MainMenuScriptNew::QuitButtonClicked() {
    Audio::playCue("buttonclick");
    ShowExitDialog();
}

void MainMenuScriptNew::YesButtonClicked() {
    Audio::playCue("buttonclick");
    engine::Application::quit();
}

void MainMenuScriptNew::NoButtonClicked() {
    Audio::playCue("buttonclick");
    show(MainMenuButtons, true);
    show(ExitDialog, false);
}

void MainMenuScriptNew::LikeButtonClicked() {
    // The tap itself sets the flag, whatever result opening the store page gives.
    Prefs::setInt(PrefKeys::AlreadyRated, 1);
    Audio::playCue("buttonclick");
    show(RateUsDialog, false);
    show(MainMenuButtons, true);
    FrontEndLinks::open(FrontEndLinks::StorePage);
}

void MainMenuScriptNew::LaterButtonClicked() {
    Audio::playCue("buttonclick");
    show(RateUsDialog, false);
    show(MainMenuButtons, true);
}

void MainMenuScriptNew::privacy_policy() {
    Audio::playCue("buttonclick");
    FrontEndLinks::open(FrontEndLinks::PrivacyPolicy);
}

void MainMenuScriptNew::MoreAppsButtonClicked() {
    Audio::playCue("buttonclick");
    FrontEndLinks::open(FrontEndLinks::DeveloperPage);
}

void MainMenuScriptNew::checkforrateus() {
    // Nothing is scheduled unless the dialog is showing; xc runs a second later and tests the
    // reference again itself.
    if (showing(RateUsDialog)) callLater("xc", 1);
}

// The rating dialog's promotion icons, when the scene gives it their component.
void MainMenuScriptNew::xc() {
    if (!RateUsDialog) return;
    // Finding the component by type name needs no header for it here, and a dialog without one is
    // left as it is.
    if (engine::Component* icons = RateUsDialog->componentByTypeName("Forrateusadicons")) icons->setEnabled(true);
}

void MainMenuScriptNew::NewGameButtonClicked() { Audio::playCue("buttonclick"); }
void MainMenuScriptNew::inhouseAdd() { Audio::playCue("buttonclick"); }
