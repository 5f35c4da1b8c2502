#pragma once
// In a level's content: gives the level controller this level's time budget
// when the content is switched on, which happens before the controller's
// start step copies `LevelTime` into the running time.
#include "platform/core/Registry.h"

class GameplayScript;

class LevelTimeSetting : public engine::Behaviour {
public:
    engine::Ref<GameplayScript> level;
    float LevelTime = 90;

    static void describe(engine::TypeBuilder<LevelTimeSetting>& t);

    void onCreate() override;
};
