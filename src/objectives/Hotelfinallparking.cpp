/*
 * Times the last hotel hold and then keeps the ending running frame by frame. Entry and exit
 * switch the flag, and onUpdate() fills the image until it reaches 1. From then on, while the flag
 * stays set, each frame freezes the selected bus, turns its camera pivot and repeats the HUD and
 * guide switches. The first such frame also schedules the level's completion.
 */
#include "objectives/Hotelfinallparking.h"

#include "level/GameplayScript.h"
#include "objectives/ExitCarScript.h"
#include "objectives/FirstColliderTag.h"
#include "objectives/HoldFill.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(Hotelfinallparking)

void Hotelfinallparking::onOverlapBegin(engine::Collider& other) {
    if (!firstColliderTagged(other, "sitcar")) return;
    if (parkingimage) parkingimage->setEnabled(true);
    Isfinalparking = true;
}

void Hotelfinallparking::onOverlapEnd(engine::Collider&) {
    Isfinalparking = false;
    if (parkingimage) {
        parkingimage->setFillAmount(0);
        parkingimage->setEnabled(false);
    }
}

void Hotelfinallparking::onUpdate() {
    if (!parkingimage) return;
    if (parkingimage->fillAmount() < 1 && Isfinalparking) growHoldFill(*parkingimage);
    // There is no early return at a full fill, unlike at the entrance bay, because the pivot has
    // to turn in every later frame. Whatever follows this line must therefore bear being repeated.
    if (parkingimage->fillAmount() != 1 || !Isfinalparking) return;
    int bus = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault);
    engine::Ref<engine::Object>* cars[] = {&car1, &car2, &car3, &car4};
    engine::Ref<engine::Object>* pivots[] = {&car1com, &car2com, &car3com, &car4com};
    if (bus >= 1 && bus <= 4) {
        if (*cars[bus - 1])
            if (auto* body = (*cars[bus - 1])->component<engine::RigidBody>()) body->setKinematic(true);
        // Per frame, not per second: the camera circles at the frame rate, also at a time scale of 0.
        if (engine::Object* pivot = pivots[bus - 1]->get()) {
            glm::vec3 e = pivot->transform().eulerAngles();
            // At 60 frames a second this is 30 degrees a second, or half a circle in the 6 s
            // before completion.
            pivot->transform().setEulerAngles({e.x, e.y + 0.5f, e.z});
        }
    }
    if (GameplayScript* level = engine::findFirst<GameplayScript>()) level->HideGameButtons();
    if (engine::FollowCamera* camera = ExitCarScript::followCamera()) camera->followVelocity = false;
    parkingimage->setEnabled(false);
    if (engine::Object* path = object().childNamed("parking path")) path->setActive(false);
    // The flag is not reset, so neither the following frames nor a second hold can queue another
    // completion.
    if (!scheduled_) {
        scheduled_ = true;
        callLater("ShowgameComplete", 6);
    }
}

void Hotelfinallparking::ShowgameComplete() {
    engine::Log::info("3x");
    if (GameplayScript* level = engine::findFirst<GameplayScript>()) level->ShowGameComplete();
}
