#include "objectives/ParkingboyScript.h"

#include "objectives/ExitCarScript.h"
#include "objectives/FirstColliderTag.h"
#include "objectives/HotelParkingScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/FollowCamera.h"

BUSLINE_COMPONENT(ParkingboyScript)

namespace {
void show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void ParkingboyScript::onOverlapBegin(engine::Collider& other) {
    if (!firstColliderTagged(other, "parkingboy")) return;
    show(parkingboydialouge, true);
    engine::Log::info("parking boy is here");
}

void ParkingboyScript::parkingboyokbuttonclicked() {
    show(parkingcharacters, true);
    startRoutine("keychange");
    show(parkingcamera, true);
    for (auto* o : {&parkingboydialouge, &fakeparkingboy, &myplayer, &parkingboypath, &arrow}) show(*o, false);
    if (auto* box = object().component<engine::BoxCollider>()) box->setEnabled(false);
    if (HotelParkingScript* entrance = engine::findFirst<HotelParkingScript>())
        if (auto* box = entrance->object().component<engine::BoxCollider>()) box->setEnabled(false);
    show(maincamerahandle, false);
    callLater("parkingboyscripthandler", 3);
}

engine::Routine ParkingboyScript::keychange() {
    show(businessmankey, true);
    co_await engine::waitSeconds(1.2);
    show(businessmankey, false);
    show(valletboykey, true);
}

void ParkingboyScript::parkingboyscripthandler() {
    show(parkingcamera, false);
    show(maincamerahandle, true);
    show(parkingcharacters, false);
    show(parkingboyoriginal, true);
    if (engine::FollowCamera* camera = ExitCarScript::followCamera()) camera->setTarget(parkingboycamerapivot.get());
    show(finalparkingpath, true);
    if (ExitCarScript* exit = ExitCarScript::inScene()) {
        exit->player = parkingboyoriginal;
        exit->playerCom = parkingboyoriginalcom;
    }
}
