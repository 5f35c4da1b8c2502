#pragma once
// A level's own time of day or weather, on the level's content object: the
// scene's EnvironmentLook takes it when this level is the one played
// (1 day, 2 dusk, 3 night, 4 rain).
#include "platform/core/Registry.h"

class EnvironmentSetting : public engine::Behaviour {
public:
    int environment = 1;

    static void describe(engine::TypeBuilder<EnvironmentSetting>& t) {
        t.field("environment", &EnvironmentSetting::environment);
    }
};
