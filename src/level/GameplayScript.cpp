/*
 * Runs a level from start to finish: onStart resets the flags and the clock, onUpdate counts the
 * clock down, and ShowGameComplete or ShowGameOver ends the level and brings up a dialog. The
 * started, complete, paused and free-mode flags are static and shared with other classes, and
 * together they decide what the clock may do. Rewards and the level total are kept in Prefs.
 */
#include "level/GameplayScript.h"

#include <cmath>

#include "flow/LoadingTransition.h"
#include "level/Forfreemodetiming.h"
#include "level/PauseMenuScript.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "state/Int32Range.h"
#include "state/PrefKeys.h"

using engine::Audio;
using engine::Log;
using engine::Prefs;
using engine::Time;
using engine::formatNumber;

BUSLINE_COMPONENT(GameplayScript)

void GameplayScript::describe(engine::TypeBuilder<GameplayScript>& t) {
    t.field("GameButtons", &GameplayScript::GameButtons);
    t.field("TimeText", &GameplayScript::TimeText);
    t.field("LevelTime", &GameplayScript::LevelTime);
    t.field("currentTime", &GameplayScript::currentTime);
    t.field("int2", &GameplayScript::int2);
    t.field("GameCompleteDialog", &GameplayScript::GameCompleteDialog);
    t.field("rate_us", &GameplayScript::rate_us);
    t.field("bar", &GameplayScript::bar);
    t.field("GameFailDialog", &GameplayScript::GameFailDialog);
    t.field("RewardText", &GameplayScript::RewardText);
    t.field("completeText", &GameplayScript::completeText);
    t.field("pausedialouge", &GameplayScript::pausedialouge);
    t.field("nitrobutton", &GameplayScript::nitrobutton);
    t.field("resetbutton", &GameplayScript::resetbutton);
    t.field("check", &GameplayScript::check);
    t.field("nitrobuttonsound", &GameplayScript::nitrobuttonsound);
    // callLater finds ShowGameComplete, ShowGameOver, load_freemode and trues by these strings, so
    // a rename has to change both places.
    t.op("HideGameButtons", &GameplayScript::HideGameButtons);
    t.op("ShowGameButtons", &GameplayScript::ShowGameButtons);
    t.op("ShowGameComplete", &GameplayScript::ShowGameComplete);
    t.op("ShowAdGameComplete", &GameplayScript::ShowAdGameComplete);
    t.op("ShowGameOver", &GameplayScript::ShowGameOver);
    t.op("ShowAdGamefail", &GameplayScript::ShowAdGamefail);
    t.op("RestartButtonClicked", &GameplayScript::RestartButtonClicked);
    t.op("RestartButtonClicked_freemode", &GameplayScript::RestartButtonClicked_freemode);
    t.op("pausebuttonclicked", &GameplayScript::pausebuttonclicked);
    t.op("beforepause", &GameplayScript::beforepause);
    t.op("resumefreemode", &GameplayScript::resumefreemode);
    t.op("trues", &GameplayScript::trues);
    t.op("NitroButtonClickedDown", &GameplayScript::NitroButtonClickedDown);
    t.op("NitroButtonClickedUp", &GameplayScript::NitroButtonClickedUp);
    t.op("load_freemode", &GameplayScript::load_freemode);
}

// An unset reference is skipped, so a scene may leave controls out.
void GameplayScript::setButton(const engine::Ref<engine::Object>& button, bool active) {
    if (button) button->setActive(active);
}

void GameplayScript::onCreate() { instance = this; }

void GameplayScript::onStart() {
    // The pause methods leave the scale at 0 or 0.1, and a new level must not begin with that.
    Time::setTimeScale(1);
    int mode = Prefs::getInt(PrefKeys::SelectedMode);
    Log::info(formatNumber(mode));
    if (mode == 2) {
        setButton(nitrobutton, false);
    } else if (mode == 1) {
        setButton(nitrobutton, true);
        setButton(nitrobutton, false);
    }
    // Static flags outlive the scene; without this the last level's values would carry over.
    isGameStarted = false;
    isGameComplete = false;
    HideGameButtons();
    currentTime = LevelTime;
}

void GameplayScript::onUpdate() {
    // Runs even when `check` is off, as the ad hold does not depend on the level clock.
    adTimeHold_.update(isGameStarted && !isGameComplete);
    bool paused = PauseMenuScript::isGamePaused;
    if (check) {
        // The last step may end just below zero: 0.01 less a frame of 0.016 leaves -0.006, which
        // still shows as "0 : 00". The branch below is taken from the next frame on.
        if (isGameStarted && currentTime > 0 && !paused) {
            currentTime -= Time::frameTime();
            if (TimeText) TimeText->text = ToMinuteSeconds(currentTime);
        } else if (isGameStarted && !isGameComplete && currentTime <= 0 && !paused && !Forfreemodetiming::isfreemode &&
                   Prefs::getInt(PrefKeys::SelectedMode) == 2) {
            // Running out of time loses the level in mode 2 only. ShowGameOver sets
            // isGameComplete, which keeps this from running again.
            ShowGameOver();
        }
    }
    freeModeCountdown();
}

void GameplayScript::freeModeCountdown() {
    // The panel belongs to mode 1 with the free-mode flag set, while the clock is between 5 and
    // 0.1 s. onUpdate calls this after lowering the clock, so the text shows the current frame's
    // value.
    if (!isGameStarted || isGameComplete || currentTime < 0.1f || currentTime > 5 || PauseMenuScript::isGamePaused ||
        !Forfreemodetiming::isfreemode || Prefs::getInt(PrefKeys::SelectedMode) != 1)
        return;
    Forfreemodetiming* holder = Forfreemodetiming::instance.get();
    if (!holder) return;
    if (holder->adpanel) holder->adpanel->setActive(true);
    // Rounded to the nearest second: 4.6 reads 5 and 2.4 reads 2.
    if (holder->adpaneltext)
        holder->adpaneltext->text =
            "Showing Ads in: " + formatNumber(static_cast<long long>(std::round(currentTime))) + " seconds";
}

void GameplayScript::onQuit() {
    // Both flags are stored values, so they would otherwise still be there in the next run.
    Prefs::setInt(PrefKeys::issuccess, 0);
    Prefs::setInt(PrefKeys::isfail, 0);
}

// Drops the fraction and pads the seconds to two digits: 125.9 becomes 125, that is 2 minutes and
// 5 seconds, shown as "2 : 05".
std::string GameplayScript::ToMinuteSeconds(float time) {
    long long s = static_cast<long long>(std::trunc(time));
    long long seconds = s % 60;
    return formatNumber(s / 60) + (seconds <= 9 ? " : 0" : " : ") + formatNumber(seconds);
}

void GameplayScript::HideGameButtons() {
    for (auto& button : GameButtons) setButton(button, false);
}

void GameplayScript::ShowGameButtons() {
    // Everything is switched on first, then the chosen control scheme takes its rivals away.
    // Setting 1 keeps element 2 and hides 0 and 1, setting 2 does the reverse, and another value
    // leaves them all shown. Elements from 3 on are shown in every case.
    for (auto& button : GameButtons) setButton(button, true);
    // A list shorter than three yields an empty reference, which setButton skips.
    auto element = [this](size_t i) { return i < GameButtons.size() ? GameButtons[i] : engine::Ref<engine::Object>(); };
    switch (Prefs::getInt(PrefKeys::Controls, PrefKeys::ControlsDefault)) {
        case 1:
            setButton(element(2), true);
            setButton(element(0), false);
            setButton(element(1), false);
            break;
        case 2:
            setButton(element(0), true);
            setButton(element(1), true);
            setButton(element(2), false);
            break;
        default: break;
    }
}

// Pays the reward and ends the level. The mode's level key is only read here; the complete dialog
// raises it when the player leaves, so the number below is the level just finished.
void GameplayScript::ShowGameComplete() {
    setButton(completeText, false);
    int totalLevels = Prefs::getInt(PrefKeys::totalLevels, PrefKeys::TotalLevelsDefault);
    int mode = Prefs::getInt(PrefKeys::SelectedMode);
    // A stored key of 4 makes int2 5 and the reward 10000. The sum is done in 64 bits and then
    // clamped, so the largest int does not overflow. A mode without a key keeps the int2 it had.
    if (auto key = PrefKeys::levelKeyForMode(mode)) int2 = Int32Range::clamp(Prefs::getInt(*key) + 1LL);
    long long reward = int2 * 2000LL;
    // The balance is clamped to the int range that Prefs stores; the reward line shows the
    // unclamped amount.
    int balance = Int32Range::clamp(Prefs::getInt(PrefKeys::UserCash) + reward);
    Log::info(formatNumber(balance));
    std::string rewardLine = "Reward: " + formatNumber(reward);
    if (RewardText) RewardText->text = rewardLine;
    Log::info(rewardLine);
    Prefs::setInt(PrefKeys::UserCash, balance);
    // Finishing the last level adds one to the total: with 10 levels, finishing number 10 stores
    // 11. Replaying a lower level changes nothing.
    if (int2 == totalLevels) Prefs::setInt(PrefKeys::totalLevels, Int32Range::clamp(totalLevels + 1LL));
    // From here on onUpdate cannot call ShowGameOver, and freeModeCountdown returns early.
    isGameComplete = true;
    HideGameButtons();
    // Until rate_pressed is at least 1, the rating object comes up in place of the complete
    // dialog.
    if (Prefs::getInt(PrefKeys::rate_pressed) >= 1)
        setButton(GameCompleteDialog, true);
    else
        setButton(rate_us, true);
    Audio::stopCue("GPSound");
    Audio::playCue("LevelCompleteSound");
}

void GameplayScript::ShowAdGameComplete() { callLater("ShowGameComplete", 1.5); }

// Writes nothing to Prefs, so a lost level leaves balance and progress as they were.
void GameplayScript::ShowGameOver() {
    isGameComplete = true;
    HideGameButtons();
    setButton(GameFailDialog, true);
    Audio::stopCue("GPSound");
    Audio::playCue("LevelFailsound");
}

void GameplayScript::ShowAdGamefail() { callLater("ShowGameOver", 1.5); }

void GameplayScript::RestartButtonClicked() {
    Audio::playCue("buttonclick");
    // Undoes the mute set by beforepause.
    Audio::setGlobalVolume(1);
    // This flag is static too; left set, it would keep the restarted level's clock standing.
    PauseMenuScript::isGamePaused = false;
    Time::setTimeScale(1);
    startRoutine(LoadingTransition::run({.target = "MYgameplay", .frameWait = true, .bar = bar}), "load_level_GP");
}

void GameplayScript::RestartButtonClicked_freemode() {
    Audio::playCue("buttonclick");
    Audio::setGlobalVolume(1);
    PauseMenuScript::isGamePaused = false;
    Time::setTimeScale(1);
    callLater("load_freemode", 0.2);
}

// Loads directly rather than through LoadingTransition, so no bar is filled.
void GameplayScript::load_freemode() { engine::SceneManager::current().loadScene("CityStuntMode"); }

void GameplayScript::pausebuttonclicked() {
    Log::info("pause41221");
    Audio::playCue("buttonclick");
    HideGameButtons();
    setButton(pausedialouge, true);
    Time::setTimeScale(0);
}

void GameplayScript::beforepause() {
    Audio::playCue("buttonclick");
    Audio::setGlobalVolume(0);
    HideGameButtons();
    // Slowed, not stopped, so waits in scaled time still advance: 0.5 s of scaled time takes 5 s
    // of real time.
    Time::setTimeScale(0.1f);
}

// Refills the clock and drops the free-mode flag for 2 s, during which freeModeCountdown returns
// early; trues then sets it again.
void GameplayScript::resumefreemode() {
    currentTime = LevelTime;
    Forfreemodetiming::isfreemode = false;
    callLater("trues", 2);
}

// A method of its own because callLater takes a registered name.
void GameplayScript::trues() { Forfreemodetiming::isfreemode = true; }

void GameplayScript::NitroButtonClickedDown() {
    // Looked up on each press by type name and called by operation name, so both strings must
    // match that component's registration. Without such a component only the sound plays.
    if (engine::Component* nitro = engine::Engine::current().findFirstByTypeName("VehicleNitro"))
        nitro->invoke("NitroButtonClickedDown1");
    if (nitrobuttonsound) nitrobuttonsound->play();
}

void GameplayScript::NitroButtonClickedUp() {
    if (engine::Component* nitro = engine::Engine::current().findFirstByTypeName("VehicleNitro"))
        nitro->invoke("NitroButtonClickedUp1");
    // Outside the lookup, so the sound ends on release even when no nitro component is found.
    if (nitrobuttonsound) nitrobuttonsound->stop();
}
