#include "level/BackKeyPause.h"

#include "level/GameplayScript.h"
#include "level/PauseMenuScript.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void BackKeyPause::poll(engine::Object* pausePanel) {
    if (!pausePanel || !engine::Input::current().backPressed()) return;
    if (pausePanel->activeSelf()) {
        engine::Time::setTimeScale(1);
        pausePanel->setActive(false);
        // Closed by the back key after the pause button: the game runs again
        // as after Resume, the level timer and the driving controls with it.
        PauseMenuScript::isGamePaused = false;
        if (GameplayScript::isGameStarted && !GameplayScript::isGameComplete)
            if (GameplayScript* level = GameplayScript::instance.get()) level->ShowGameButtons();
    } else {
        pausePanel->setActive(true);
    }
}
