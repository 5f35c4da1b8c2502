/*
 * Holds the scene objects that the hand-over switches on and off, and registers its steps by name.
 * The overlap leads to the dialog, the OK operation starts both the key routine and the delayed
 * handler, and the handler finishes the change of player.
 */
#pragma once
// The parking attendant's volume at the hotel: the guest (tag "parkingboy")
// walking up opens the attendant's dialog; its OK plays the key hand-over and
// makes the attendant the on-foot player, who boards and parks the bus.
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"

class ParkingboyScript : public engine::Behaviour {
public:
    // Hidden on OK; parkingboyoriginal appears when the key scene ends and becomes the on-foot
    // player.
    engine::Ref<engine::Object> fakeparkingboy;
    engine::Ref<engine::Object> parkingboyoriginal;
    // Hidden on OK and not shown again by this class.
    engine::Ref<engine::Object> myplayer;
    engine::Ref<engine::Object> parkingboydialouge;
    // Becomes the follow camera's target once the key scene is over.
    engine::Ref<engine::Object> parkingboycamerapivot;
    // Hidden on OK, whereas finalparkingpath is shown only when the key scene ends.
    engine::Ref<engine::Object> parkingboypath;
    engine::Ref<engine::Object> finalparkingpath;
    // Goes to ExitCarScript as playerCom beside parkingboyoriginal, so the two must belong
    // together.
    engine::Ref<engine::Object> parkingboyoriginalcom;
    engine::Ref<engine::Object> arrow;
    // Shown on OK and hidden by the handler, as is parkingcamera; maincamerahandle is switched the
    // opposite way.
    engine::Ref<engine::Object> parkingcharacters;
    engine::Ref<engine::Object> parkingcamera;
    engine::Ref<engine::Object> maincamerahandle;
    // Visible for the first 1.2 seconds of keychange, then replaced by valletboykey.
    engine::Ref<engine::Object> businessmankey;
    engine::Ref<engine::Object> valletboykey;

    static void describe(engine::TypeBuilder<ParkingboyScript>& t) {
        t.field("fakeparkingboy", &ParkingboyScript::fakeparkingboy);
        t.field("parkingboyoriginal", &ParkingboyScript::parkingboyoriginal);
        t.field("myplayer", &ParkingboyScript::myplayer);
        t.field("parkingboydialouge", &ParkingboyScript::parkingboydialouge);
        t.field("parkingboycamerapivot", &ParkingboyScript::parkingboycamerapivot);
        t.field("parkingboypath", &ParkingboyScript::parkingboypath);
        t.field("finalparkingpath", &ParkingboyScript::finalparkingpath);
        t.field("parkingboyoriginalcom", &ParkingboyScript::parkingboyoriginalcom);
        t.field("arrow", &ParkingboyScript::arrow);
        t.field("parkingcharacters", &ParkingboyScript::parkingcharacters);
        t.field("parkingcamera", &ParkingboyScript::parkingcamera);
        t.field("maincamerahandle", &ParkingboyScript::maincamerahandle);
        t.field("businessmankey", &ParkingboyScript::businessmankey);
        t.field("valletboykey", &ParkingboyScript::valletboykey);
        t.op("parkingboyokbuttonclicked", &ParkingboyScript::parkingboyokbuttonclicked);
        // The OK handler schedules this by its string, so the name here and the one given to
        // callLater must stay the same; keychange and startRoutine are tied in the same way.
        t.op("parkingboyscripthandler", &ParkingboyScript::parkingboyscripthandler);
        t.routine("keychange", &ParkingboyScript::keychange);
    }

    void onOverlapBegin(engine::Collider& other) override;
    void parkingboyokbuttonclicked();
    void parkingboyscripthandler();
    engine::Routine keychange();
};
