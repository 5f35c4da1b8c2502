/*
 * Builds a playable level without loading a scene, so that a test can drive the controller
 * directly. The constructor resets the shared static flags and the time scale, stores the mode,
 * creates the cue and HUD objects, and wires them into components on inactive objects. Activating
 * those objects comes last, so the components wake with their fields filled. Tests then step the
 * world by frames and read the public pointers or the small accessors.
 */
#pragma once
// A small level built in code: the controller with its controls, texts and
// dialogs, the audio cue objects, a briefing and the free-mode holder.
#include "level/Forfreemodetiming.h"
#include "level/GameplayScript.h"
#include "level/ObjectiveDialogScript.h"
#include "level/PauseMenuScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

struct LevelFixture {
    testsupport::TestWorld world;
    GameplayScript* level = nullptr;
    std::vector<engine::Object*> buttons;  // left, right, wheel, pedal
    engine::Object* completeDialog = nullptr;
    engine::Object* failDialog = nullptr;
    engine::Object* rateUs = nullptr;
    engine::Object* nitro = nullptr;
    engine::Object* adpanel = nullptr;
    engine::Text* adtext = nullptr;

    // Stores the prefs first (they are read when the controller starts).
    explicit LevelFixture(int mode, float levelTime = 90, bool briefing = true) {
        // These flags are static and outlive a world, so a value left by an earlier test would
        // otherwise leak into this one.
        GameplayScript::isGameStarted = GameplayScript::isGameComplete = false;
        PauseMenuScript::isGamePaused = false;
        Forfreemodetiming::isfreemode = false;
        engine::Time::setTimeScale(1);
        engine::Prefs::setInt("SelectedMode", mode);
        for (const char* cue : {"buttonclick", "GPSound", "LevelCompleteSound", "LevelFailsound"})
            engine::Object::create(cue)->addComponent<engine::AudioSource>()->setClip(cue);
        engine::Object* hud = engine::Object::create("HUD");
        for (const char* name : {"Left", "Right", "Wheel", "Pedal"}) buttons.push_back(engine::Object::create(name, hud));
        completeDialog = dialog("GameComplete");
        failDialog = dialog("GameFail");
        rateUs = dialog("RateUs");
        nitro = engine::Object::create("nitrobutton", hud);
        engine::Object* timing = engine::Object::create("FreeTiming");
        timing->setActive(false);
        adpanel = engine::Object::create("adpanel", timing);
        adtext = engine::Object::create("adtext", adpanel)->addComponent<engine::Text>();
        auto* holder = timing->addComponent<Forfreemodetiming>();
        holder->adpanel = adpanel;
        holder->adpaneltext = adtext;
        timing->setActive(true);

        engine::Object* controller = engine::Object::create("Level");
        // Inactive while its fields are filled: LevelTime, the buttons and the dialogs must be set
        // before the controller comes alive. The free-mode holder above follows the same order.
        controller->setActive(false);
        level = controller->addComponent<GameplayScript>();
        for (auto* b : buttons) level->GameButtons.push_back(b);
        level->TimeText = engine::Object::create("Time", hud)->addComponent<engine::Text>();
        level->RewardText = engine::Object::create("Reward", completeDialog)->addComponent<engine::Text>();
        level->GameCompleteDialog = completeDialog;
        level->GameFailDialog = failDialog;
        level->rate_us = rateUs;
        level->nitrobutton = nitro;
        level->LevelTime = levelTime;
        controller->setActive(true);
        // Added after the controller is active; with briefing false the level has no such object
        // at all.
        if (briefing) engine::Object::create("Briefing")->addComponent<ObjectiveDialogScript>();
    }

    // Dialogs start hidden, so a test that finds one active knows the level opened it.
    engine::Object* dialog(const char* name) {
        engine::Object* o = engine::Object::create(name);
        o->setActive(false);
        return o;
    }
    std::string timeText() const { return level->TimeText->text; }
    // Same order as buttons: {false, false, true, true} means the wheel and pedal are shown. The
    // value is the object's own switch, so hiding the HUD parent would not change it.
    std::vector<bool> shownButtons() const {
        std::vector<bool> out;
        for (auto* b : buttons) out.push_back(b->activeSelf());
        return out;
    }
};
