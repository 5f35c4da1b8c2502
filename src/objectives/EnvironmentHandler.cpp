/*
 * Handles a menu's two ways out, each playing the click sound before loading a scene. The back key
 * shares BackButtonClicked with the button.
 */
#include "objectives/EnvironmentHandler.h"

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "state/GameConstants.h"

BUSLINE_COMPONENT(EnvironmentHandler)

void EnvironmentHandler::onUpdate() {
    if (engine::Input::current().backPressed()) BackButtonClicked();
}

void EnvironmentHandler::BackButtonClicked() {
    engine::Audio::playCue("buttonclick");
    engine::SceneManager::current().loadScene("MainMenu");
}

void EnvironmentHandler::EnvironmentButtonClicked(int index) {
    engine::Audio::playCue("buttonclick");
    // Stored in a static before the load, so the choice outlives this scene. The index is not
    // checked here; EnvironmentLook::wanted treats values outside 1 to 4 as day.
    GameConstants::enviormentNo = index;
    engine::SceneManager::current().loadScene("BusSelection");
}
