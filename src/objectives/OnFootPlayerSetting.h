#pragma once
// In a level's content: makes `player` (with its camera pivot `playerCom`)
// the one the scene's ExitCarScript takes out of the bus, for a level whose
// on-foot player is not the scene's own walker (the hotel's guest).
#include "platform/core/Registry.h"

class OnFootPlayerSetting : public engine::Behaviour {
public:
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> playerCom;

    static void describe(engine::TypeBuilder<OnFootPlayerSetting>& t) {
        t.field("player", &OnFootPlayerSetting::player);
        t.field("playerCom", &OnFootPlayerSetting::playerCom);
    }

    void onStart() override;
};
