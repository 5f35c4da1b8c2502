/*
 * Runs a boost from two flags: NitroClicked, set by the button methods, and nitrobarimage, set
 * while the bus overlaps a pickup. onUpdate refills the gauge, handles an empty one and gives the
 * Impulse push; onPhysicsStep gives the Acceleration push, drains the gauge and moves the camera's
 * field of view. Only Acceleration mode drains the gauge and widens the view here.
 */
#include "level/VehicleNitro.h"

#include <glm/geometric.hpp>

#include "level/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "state/PrefKeys.h"

using engine::Time;

BUSLINE_COMPONENT(VehicleNitro)

void VehicleNitro::describe(engine::TypeBuilder<VehicleNitro>& t) {
    t.field("mode", &VehicleNitro::mode,
            {{"Acceleration", Mode::Acceleration}, {"Impulse", Mode::Impulse}});
    t.field("value", &VehicleNitro::value);
    t.field("maxVelocity", &VehicleNitro::maxVelocity);
    t.field("startLook", &VehicleNitro::startLook);
    t.field("EndLook", &VehicleNitro::EndLook);
    t.field("NitroClicked", &VehicleNitro::NitroClicked);
    t.field("nitrobar", &VehicleNitro::nitrobar);
    t.field("nitrobarimage", &VehicleNitro::nitrobarimage);
    t.field("Car1AfterBurner1", &VehicleNitro::Car1AfterBurner1);
    t.field("Car1AfterBurner2", &VehicleNitro::Car1AfterBurner2);
    t.field("isNitro", &VehicleNitro::isNitro);
    t.op("NitroButtonClickedDown1", &VehicleNitro::NitroButtonClickedDown1);
    t.op("NitroButtonClickedUp1", &VehicleNitro::NitroButtonClickedUp1);
}

namespace {

// The object carrying `tag`: the collider's own or one of its parents.
engine::Object* tagged(engine::Collider& collider, const std::string& tag) {
    // Walks up the parents because the collider that was touched may sit on a child of the tagged
    // object.
    for (engine::Object* o = &collider.object(); o; o = o->parent())
        if (o->tag() == tag) return o;
    return nullptr;
}
}  // namespace

void VehicleNitro::onActivate() {
    m_rigidbody = object().component<engine::RigidBody>();
}

void VehicleNitro::onStart() {
    Selectedmode = engine::Prefs::getInt(PrefKeys::SelectedMode);
}

float VehicleNitro::gauge() const {
    // Without an image the gauge reads as empty, which is why the empty check in onUpdate also
    // tests nitrobar itself.
    return nitrobar ? nitrobar->fillAmount() : 0.f;
}

void VehicleNitro::setGauge(float fill) {
    if (nitrobar) nitrobar->setFillAmount(fill);
}

float VehicleNitro::speed() const {
    return m_rigidbody ? glm::length(m_rigidbody->velocity()) : 0.f;
}

void VehicleNitro::setNitroButton(bool shown) {
    if (GameplayScript* level = GameplayScript::instance.get())
        setActive(level->nitrobutton, shown);
}

void VehicleNitro::onUpdate() {
    // A button held when the level ends is hidden before it is let go.
    if (NitroClicked && GameplayScript::isGameComplete) NitroButtonClickedUp1();
    // Repeated on each frame while the button is held, so the total push depends on the frame
    // rate; the speed test ends it at maxVelocity.
    if (mode == Mode::Impulse && NitroClicked && m_rigidbody && speed() < maxVelocity)
        m_rigidbody->addForce(transform().forward() * value, engine::ForceMode::VelocityChange);
    // Refills at 35 gauges per second: a 0.02 s frame adds 0.7, so an empty gauge passes 1 in two
    // frames.
    if (nitrobarimage && gauge() < 1) setGauge(gauge() + Time::frameTime() * 35);
    if (nitrobar && gauge() == 0) {
        // The push code does not look at the gauge, so in mode 2 this release is what ends a boost
        // on empty. In mode 1 the button is shown instead.
        if (Selectedmode == 2) {
            setNitroButton(false);
            NitroButtonClickedUp1();
        } else if (Selectedmode == 1) {
            setNitroButton(true);
        }
    }
}

void VehicleNitro::onPhysicsStep() {
    float step = Time::frameTime();
    engine::Camera* camera = engine::Camera::main();
    if (mode == Mode::Acceleration) {
        if (NitroClicked && speed() < maxVelocity) {
            // Loses a fifth of the gauge per second of pushing, so a full one lasts about 5
            // seconds.
            setGauge(gauge() - step * 0.2f);
            isNitro = true;
            if (m_rigidbody)
                m_rigidbody->addForce(transform().forward() * value,
                                      engine::ForceMode::Acceleration);
            if (camera && camera->fieldOfView < EndLook) {
                // Widens by 40 degrees per second and stops exactly at EndLook: 60 to 75 takes
                // about 0.375 s.
                camera->setFieldOfView(camera->fieldOfView + step * 40);
                if (camera->fieldOfView > EndLook) camera->setFieldOfView(EndLook);
            }
        } else if (!NitroClicked) {
            // Cleared only when the button is up. A held button at or above maxVelocity leaves
            // isNitro as it was, so the view holds its width instead of narrowing.
            isNitro = false;
        }
    }
    // Narrows faster than it widened, at 60 degrees per second, and stops exactly at startLook.
    if (!isNitro && camera && camera->fieldOfView > startLook) {
        camera->setFieldOfView(camera->fieldOfView - step * 60);
        if (camera->fieldOfView < startLook) camera->setFieldOfView(startLook);
    }
}

void VehicleNitro::onOverlapBegin(engine::Collider& other) {
    if (engine::Object* pickup = tagged(other, "nitro")) {
        nitrobarimage = true;
        if (nitrobar) nitrobar->setEnabled(true);
        setNitroButton(true);
        // Only the visuals go at first. The pickup must stay active while the bus is inside,
        // because leaving it is what ends the refill in onOverlapEnd.
        if (auto* mesh = pickup->component<engine::MeshRenderer>()) mesh->setEnabled(false);
        if (engine::Object* fire = pickup->childNamed("FireMobile")) fire->setActive(false);
    } else if (engine::Object* barrier = tagged(other, "barriers")) {
        engine::Log::info("barrier");
        // A body that is no longer kinematic is moved by forces and collisions, so the bus can
        // knock it away.
        if (auto* body = barrier->component<engine::RigidBody>()) body->setKinematic(false);
    }
}

void VehicleNitro::onOverlapEnd(engine::Collider& other) {
    if (engine::Object* pickup = tagged(other, "nitro")) {
        nitrobarimage = false;
        // Switched off once the bus has left, so this pickup cannot be collected again while it
        // stays inactive.
        pickup->setActive(false);
    }
}

void VehicleNitro::NitroButtonClickedDown1() {
    NitroClicked = true;
    setActive(Car1AfterBurner1, true);
    setActive(Car1AfterBurner2, true);
}

void VehicleNitro::NitroButtonClickedUp1() {
    NitroClicked = false;
    setActive(Car1AfterBurner1, false);
    setActive(Car1AfterBurner2, false);
}
