/*
 * Keeps the state of the entrance bay's hold and the scene objects it switches. The overlap
 * callbacks set and clear the flag, onUpdate() advances the image's fill while the flag is set,
 * and PlayerParkingPostionTransform() acts once the fill is full. The dialog shown there leads to
 * its OK operation, which hands the task on to the attendant.
 */
#pragma once
// The hotel's entrance bay: the bus (tag "sitcar") held there for a second is
// frozen and the objective dialog sends the player to the parking attendant.
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"

class HotelParkingScript : public engine::Behaviour {
public:
    // Both the indicator and the timer: the fill, from 0 to 1, is the only record of the elapsed
    // hold, so without an image the hold cannot progress.
    engine::Ref<engine::Image> parkingimage;
    // Set by a tagged entry and cleared on exit. Completion leaves it set; the full fill is what
    // stops further work.
    bool isparkingtrue = false;
    // Numbered like the SelectedBus preference, so preference value 3 freezes car3.
    engine::Ref<engine::RigidBody> car1, car2, car3, car4;
    engine::Ref<engine::Object> parkingimageobject;
    engine::Ref<engine::Object> exitcarbutton;
    engine::Ref<engine::Object> hotelparkingpath;
    engine::Ref<engine::Object> hotelparkingobjectivedialouge;
    // Shown in place of hotelparkingpath after the hold. GoalPointer reads both to tell which
    // hotel goal is current, so they must be switched together.
    engine::Ref<engine::Object> parkingboypath;

    static void describe(engine::TypeBuilder<HotelParkingScript>& t) {
        t.field("parkingimage", &HotelParkingScript::parkingimage);
        t.field("isparkingtrue", &HotelParkingScript::isparkingtrue);
        t.field("car1", &HotelParkingScript::car1);
        t.field("car2", &HotelParkingScript::car2);
        t.field("car3", &HotelParkingScript::car3);
        t.field("car4", &HotelParkingScript::car4);
        t.field("parkingimageobject", &HotelParkingScript::parkingimageobject);
        t.field("exitcarbutton", &HotelParkingScript::exitcarbutton);
        t.field("hotelparkingpath", &HotelParkingScript::hotelparkingpath);
        t.field("hotelparkingobjectivedialouge", &HotelParkingScript::hotelparkingobjectivedialouge);
        t.field("parkingboypath", &HotelParkingScript::parkingboypath);
        t.op("PlayerParkingPostionTransform", &HotelParkingScript::PlayerParkingPostionTransform);
        t.op("OKhotelparkingobjectivedialougeclicked", &HotelParkingScript::OKhotelparkingobjectivedialougeclicked);
    }

    void onUpdate() override;
    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;

    void PlayerParkingPostionTransform();
    void OKhotelparkingobjectivedialougeclicked();
};
