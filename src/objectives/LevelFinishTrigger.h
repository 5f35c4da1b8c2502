#pragma once
// The finish of a road-course level: the first time the bus (tag "Player")
// enters this trigger volume, the level is won through the level controller.
#include "platform/core/Registry.h"

class LevelFinishTrigger : public engine::Behaviour {
public:
    std::string playerTag = "Player";

    static void describe(engine::TypeBuilder<LevelFinishTrigger>& t) {
        t.field("playerTag", &LevelFinishTrigger::playerTag);
    }

    void onActivate() override { reached_ = false; }
    void onOverlapBegin(engine::Collider& other) override;

private:
    bool reached_ = false;
};
