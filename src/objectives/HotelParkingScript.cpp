/*
 * Times the bus's stay in the entrance bay with the fill of an image. A tagged entry starts the
 * hold, each update adds the frame time, and a full fill freezes the chosen bus and swaps the
 * entrance guides for the attendant's. Closing the dialog then switches on the attendant's arrow
 * and box collider.
 */
#include "objectives/HotelParkingScript.h"

#include "level/GameplayScript.h"
#include "objectives/FirstColliderTag.h"
#include "objectives/HoldFill.h"
#include "objectives/ParkingboyScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(HotelParkingScript)

void HotelParkingScript::onOverlapBegin(engine::Collider& other) {
    if (!firstColliderTagged(other, "sitcar")) return;
    if (parkingimage) parkingimage->setEnabled(true);
    isparkingtrue = true;
}

void HotelParkingScript::onOverlapEnd(engine::Collider&) {
    isparkingtrue = false;
    if (parkingimage) {
        // Emptying the fill makes the next hold count from the start, and it re-arms onUpdate(),
        // which stops at a full fill.
        parkingimage->setFillAmount(0);
        parkingimage->setEnabled(false);
    }
    setActive(parkingimageobject, true);
    setActive(hotelparkingpath, true);
    setActive(parkingboypath, false);
}

void HotelParkingScript::onUpdate() {
    // A full fill ends the updates, so the completion steps run in the one frame that reaches 1
    // and are not repeated while the bus stands there.
    if (!parkingimage || parkingimage->fillAmount() >= 1 || !isparkingtrue) return;
    growHoldFill(*parkingimage);
    PlayerParkingPostionTransform();
}

void HotelParkingScript::PlayerParkingPostionTransform() {
    // The exact comparison works because growHoldFill() clamps: 0.99 plus a 0.02 s frame is stored
    // as 1, not 1.01.
    if (!parkingimage || parkingimage->fillAmount() != 1) return;
    if (GameplayScript* level = engine::findFirst<GameplayScript>()) level->HideGameButtons();
    parkingimage->setEnabled(false);
    int bus = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault);
    engine::Ref<engine::RigidBody>* bodies[] = {&car1, &car2, &car3, &car4};
    // Bus numbers 1 to 4 map to entries 0 to 3. Another number, or an empty reference, freezes
    // nothing, but the steps below still run.
    if (bus >= 1 && bus <= 4 && *bodies[bus - 1]) (*bodies[bus - 1])->setKinematic(true);
    setActive(parkingimageobject, false);
    setActive(exitcarbutton, true);
    setActive(hotelparkingpath, false);
    setActive(parkingboypath, true);
    setActive(hotelparkingobjectivedialouge, true);
}

void HotelParkingScript::OKhotelparkingobjectivedialougeclicked() {
    ParkingboyScript* boy = engine::findFirst<ParkingboyScript>();
    if (boy && boy->arrow) boy->arrow->setActive(true);
    setActive(hotelparkingobjectivedialouge, false);
    if (boy)
        if (auto* box = boy->object().component<engine::BoxCollider>()) box->setEnabled(true);
}
