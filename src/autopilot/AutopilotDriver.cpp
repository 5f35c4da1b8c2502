/*
 * Keeps one autopilot on an object that outlives scene changes and steps it once per update, with
 * a frame number that runs on across levels.
 */
#include "autopilot/AutopilotDriver.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

BUSLINE_COMPONENT(AutopilotDriver)

void AutopilotDriver::start() {
    // A repeated call finds the first driver and leaves it in charge.
    if (engine::findFirst<AutopilotDriver>()) return;
    engine::Object* holder = engine::Object::create("Autopilot");
    holder->addComponent<AutopilotDriver>();
    holder->keepAcrossScenes();
    if (auto* ui = engine::UiSystem::current()) ui->setPointerSource(nullptr);
}

void AutopilotDriver::onUpdate() { pilot_.step(frame_++); }
