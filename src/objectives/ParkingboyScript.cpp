/*
 * Passes control from the walking guest to the attendant. Entering the volume opens a dialog, and
 * its OK button stages the key scene under a separate camera. A delayed call then ends the scene,
 * restores the main camera and makes the attendant the player for both the follow camera and
 * ExitCarScript.
 */
#include "objectives/ParkingboyScript.h"

#include "objectives/ExitCarScript.h"
#include "objectives/FirstColliderTag.h"
#include "objectives/HotelParkingScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/FollowCamera.h"

BUSLINE_COMPONENT(ParkingboyScript)

void ParkingboyScript::onOverlapBegin(engine::Collider& other) {
    if (!firstColliderTagged(other, "parkingboy")) return;
    setActive(parkingboydialouge, true);
    engine::Log::info("parking boy is here");
}

void ParkingboyScript::parkingboyokbuttonclicked() {
    setActive(parkingcharacters, true);
    startRoutine("keychange");
    setActive(parkingcamera, true);
    for (auto* o : {&parkingboydialouge, &fakeparkingboy, &myplayer, &parkingboypath, &arrow}) setActive(*o, false);
    // With this box off, the dialog cannot be opened a second time by walking into it; the hotel
    // entrance's box is switched off along with it.
    if (auto* box = object().component<engine::BoxCollider>()) box->setEnabled(false);
    if (HotelParkingScript* entrance = engine::findFirst<HotelParkingScript>())
        if (auto* box = entrance->object().component<engine::BoxCollider>()) box->setEnabled(false);
    setActive(maincamerahandle, false);
    // The key swap in keychange comes after 1.2 seconds, so the new key shows for about 1.8
    // seconds before the scene is hidden.
    callLater("parkingboyscripthandler", 3);
}

engine::Routine ParkingboyScript::keychange() {
    setActive(businessmankey, true);
    co_await engine::waitSeconds(1.2);
    setActive(businessmankey, false);
    setActive(valletboykey, true);
}

void ParkingboyScript::parkingboyscripthandler() {
    setActive(parkingcamera, false);
    setActive(maincamerahandle, true);
    setActive(parkingcharacters, false);
    setActive(parkingboyoriginal, true);
    if (engine::FollowCamera* camera = ExitCarScript::followCamera()) camera->setTarget(parkingboycamerapivot.get());
    setActive(finalparkingpath, true);
    if (ExitCarScript* exit = ExitCarScript::inScene()) {
        // Player and camera pivot are replaced together, so ExitCarScript does not pair the
        // attendant with the guest's pivot.
        exit->player = parkingboyoriginal;
        exit->playerCom = parkingboyoriginalcom;
    }
}
