/*
 * Switches between the follow camera and a seat view, with `view_` as the mode and `dressedBus_`
 * as the bus whose parts are hidden. setView changes the overlay and the camera at once; hiding
 * parts and placing the camera wait for onAfterUpdate. Going back to chase or deactivating shows
 * the parts again.
 */
#include "level/CameraViewSwitch.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(CameraViewSwitch)

void CameraViewSwitch::onStart() {
    if (!followCamera) followCamera = engine::findFirst<engine::FollowCamera>();
    // Any stored value other than 1 gives the chase view.
    setView(engine::Prefs::getInt(PrefKeys::CameraView) == Cockpit ? Cockpit : Chase);
}

void CameraViewSwitch::onUpdate() {
    if (engine::Input::current().keyDown(engine::Keys::C)) SwitchView();
}

void CameraViewSwitch::SwitchView() {
    engine::Audio::playCue("buttonclick");
    setView(view_ == Chase ? Cockpit : Chase);
    engine::Prefs::setInt(PrefKeys::CameraView, view_);
}

void CameraViewSwitch::setView(View view) {
    view_ = view;
    if (cockpitOverlay) cockpitOverlay->setActive(view == Cockpit);
    if (!followCamera) return;
    // Off in the cockpit, so that it does not compete with the pose set in onAfterUpdate.
    followCamera->setEnabled(view == Chase);
    if (view == Chase) {
        // Must happen here, because onAfterUpdate returns early in the chase view and would leave
        // the parts hidden.
        showBusParts(dressedBus_.get(), true);
        dressedBus_ = nullptr;
        followCamera->snap();
    }
}

// Every part of the bus, at any depth, whose name is listed.
void CameraViewSwitch::showBusParts(engine::Object* bus, bool shown) {
    if (!bus) return;
    if (std::find(hiddenInCockpit.begin(), hiddenInCockpit.end(), bus->name()) != hiddenInCockpit.end())
        for (auto* renderer : bus->components<engine::MeshRenderer>()) renderer->setEnabled(shown);
    // Goes on below a listed part too; its children stay drawn unless they are listed themselves.
    for (size_t i = 0; i < bus->childCount(); ++i) showBusParts(bus->child(i), shown);
}

// After the updates, like the follow camera: the bus has moved for this frame.
void CameraViewSwitch::onAfterUpdate() {
    if (view_ != Cockpit || !followCamera) return;
    // the follow camera follows a point on the bus; the seat is in the bus's own space
    engine::Object* bus = followCamera->target.get();
    if (bus)
        if (auto* vehicle = bus->componentInParent<engine::VehicleController>()) bus = &vehicle->object();
    // Walks the part tree only when the bus changes. A null bus also gets here, which gives the
    // last bus its parts back.
    if (bus != dressedBus_.get()) {
        showBusParts(dressedBus_.get(), true);
        showBusParts(bus, false);
        dressedBus_ = bus;
    }
    if (!bus) return;
    // For an unrotated, unscaled bus at (10, 0, 0) the default seat lands at (9.45, 2.45, 4.7).
    followCamera->transform().setPose(bus->transform().transformPoint(seat), bus->transform().rotation());
}

void CameraViewSwitch::onDeactivate() {
    showBusParts(dressedBus_.get(), true);
    dressedBus_ = nullptr;
}
