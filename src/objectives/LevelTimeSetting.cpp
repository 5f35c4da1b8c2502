/*
 * Hands the level's time budget to the controller at creation, ahead of the controller's start.
 */
#include "objectives/LevelTimeSetting.h"

#include "level/GameplayScript.h"
#include "platform/core/Log.h"

BUSLINE_COMPONENT(LevelTimeSetting)

void LevelTimeSetting::describe(engine::TypeBuilder<LevelTimeSetting>& t) {
    t.field("level", &LevelTimeSetting::level);
    t.field("LevelTime", &LevelTimeSetting::LevelTime);
}

void LevelTimeSetting::onCreate() {
    if (!level) {
        engine::Log::error(object().path() + ": LevelTimeSetting has no level controller");
        return;
    }
    // A late setting is logged but still written, since the running time was copied from the old
    // value at start.
    if (level->started())
        engine::Log::error(object().path() + ": the level controller started before its time was set");
    level->LevelTime = LevelTime;
}
