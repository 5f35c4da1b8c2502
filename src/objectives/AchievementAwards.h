#pragma once
// Unlocks the games service's achievements where a player earns them, through
// the scene's Manager: a level won (the first route), a drive in the free
// city (cityDriveSeconds of play in mode 1) and a stunt course won (its
// finish reached). Each is reported once, when it is earned.
#include "objectives/Manager.h"
#include "platform/core/Registry.h"

class AchievementAwards : public engine::Behaviour {
public:
    engine::Ref<Manager> manager;  // the scene's first Manager when not set
    float cityDriveSeconds = 60;

    static void describe(engine::TypeBuilder<AchievementAwards>& t) {
        t.field("manager", &AchievementAwards::manager);
        t.field("cityDriveSeconds", &AchievementAwards::cityDriveSeconds);
    }
    void onStart() override;
    void onUpdate() override;

private:
    void award(void (Manager::*unlock)());
    bool wasComplete_ = false;
    bool cityAwarded_ = false;
    float drivenSeconds_ = 0;
};
