/*
 * Brings both ways of starting, the delayed call and the OK button, together in startPlay(), which
 * sets the level controller going; subclasses only decide about the nitro button and a missing
 * dialog.
 */
#include "level/ObjectiveBriefing.h"

#include "level/GameplayScript.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void ObjectiveBriefing::onCreate() { HideObjectiveDialog(); }

void ObjectiveBriefing::onActivate() {
    HideObjectiveDialog();
    // The name matches the op registered in describe(), so a rename has to cover both.
    callLater("OkButtonClickednew", 0.25);
}

void ObjectiveBriefing::setDialog(bool active) {
    if (ObjectiveDialog)
        ObjectiveDialog->setActive(active);
    else if (!dialogOptional())
        engine::Log::error(object().path() + ": " + typeName() + " has no ObjectiveDialog");
}

void ObjectiveBriefing::ShowObjectiveDialog() { setDialog(true); }
void ObjectiveBriefing::HideObjectiveDialog() { setDialog(false); }

void ObjectiveBriefing::OkButtonClicked() {
    engine::Audio::playCue("buttonclick");
    startPlay();
    HideObjectiveDialog();
}

void ObjectiveBriefing::OkButtonClickednew() { startPlay(); }

void ObjectiveBriefing::startPlay() {
    if (auto* controller = engine::findFirst<GameplayScript>()) controller->ShowGameButtons();
    if (engine::Object* meter = engine::find("Meter")) meter->setActive(false);
    GameplayScript* level = GameplayScript::instance.get();
    // Comes after ShowGameButtons(), so the nitro button ends up hidden whatever that call did to
    // it.
    if (hidesNitroButton() && level && level->nitrobutton) level->nitrobutton->setActive(false);
    if (level) level->check = true;
    // Set even when no controller was found.
    GameplayScript::isGameStarted = true;
}
