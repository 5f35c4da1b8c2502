#pragma once
// The volume carried with the on-foot player: near the bus (tag "sitcar") it
// offers the enter button, which puts the player back behind the wheel.
#include "platform/core/Registry.h"

class PlayerSitInCar : public engine::Behaviour {
public:
    engine::Ref<engine::Object> carCom1, carCom2, carCom3, carCom4;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> enterCarButton;
    engine::Ref<engine::Object> joystick;
    engine::Ref<engine::Object> exitButton;

    static void describe(engine::TypeBuilder<PlayerSitInCar>& t) {
        t.field("carCom1", &PlayerSitInCar::carCom1);
        t.field("carCom2", &PlayerSitInCar::carCom2);
        t.field("carCom3", &PlayerSitInCar::carCom3);
        t.field("carCom4", &PlayerSitInCar::carCom4);
        t.field("player", &PlayerSitInCar::player);
        t.field("enterCarButton", &PlayerSitInCar::enterCarButton);
        t.field("joystick", &PlayerSitInCar::joystick);
        t.field("exitButton", &PlayerSitInCar::exitButton);
        t.op("EnterButtonClicked", &PlayerSitInCar::EnterButtonClicked);
    }

    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapStay(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;

    void EnterButtonClicked();
};
