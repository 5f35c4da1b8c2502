#include "level/BackKeyPause.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

void BackKeyPause::poll(engine::Object* pausePanel) {
    if (!pausePanel || !engine::Input::current().backPressed()) return;
    if (pausePanel->activeSelf()) {
        engine::Time::setTimeScale(1);
        pausePanel->setActive(false);
    } else {
        pausePanel->setActive(true);
    }
}
