/*
 * Turns screen sleep off, then waits in a routine before loading the menu with its switch allowed
 * from the start.
 */
#include "flow/SplashController.h"

#include "platform/core/Screen.h"
#include "platform/scene/SceneManager.h"

BUSLINE_COMPONENT(SplashController)

void SplashController::onStart() {
    engine::Screen::setSleepAllowed(false);
    startRoutine(OpenMainMenu(), "OpenMainMenu");
}

engine::Routine SplashController::OpenMainMenu() {
    co_await engine::waitSeconds(3);
    engine::SceneManager::current().loadSceneAsync("MainMenu", true);
}
