/*
 * Compares each frame whether the on-foot player is showing with the state kept from the frame
 * before, and acts only when that changes. When the player appears, the selected bus is made
 * kinematic and the player is moved to its exit point. When the player disappears, the same bus is
 * made dynamic again and the follow camera is aimed at it.
 */
#include "objectives/OnFootBusHold.h"

#include "objectives/ExitCarScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(OnFootBusHold)

engine::Object* OnFootBusHold::drivenBus() const {
    int bus = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault);
    engine::Object* cars = engine::findByTag("Cars");
    // The stored number is 1-based, so bus 5 is child 4. Buses 1 to 4, and a number beyond the
    // children of "Cars", give null, and the caller then holds nothing.
    if (bus <= 4 || !cars || static_cast<size_t>(bus) > cars->childCount()) return nullptr;
    return cars->child(bus - 1);
}

void OnFootBusHold::onUpdate() {
    auto* exit = object().component<ExitCarScript>();
    if (!exit) return;
    bool onFoot = exit->player && exit->player->activeInHierarchy();
    if (onFoot == onFoot_) return;
    onFoot_ = onFoot;
    if (onFoot) {
        engine::Object* bus = drivenBus();
        if (!bus) return;
        // Remembered so that boarding releases the bus that was frozen, even if the preference has
        // changed meanwhile.
        held_ = bus;
        if (auto* body = bus->component<engine::RigidBody>()) body->setKinematic(true);
        if (engine::Object* point = bus->childNamed("ExitPoint"))
            exit->player->transform().setPosition(point->transform().position());
    } else if (held_) {
        if (auto* body = held_->component<engine::RigidBody>()) body->setKinematic(false);
        if (engine::FollowCamera* camera = ExitCarScript::followCamera()) {
            camera->setTarget(held_->childNamed("CameraTarget"));
            camera->followVelocity = true;
        }
        held_ = nullptr;
    }
}
