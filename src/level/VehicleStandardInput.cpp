/*
 * Gathers steering, race and handbrake values and hands them to the vehicle controller once per
 * physics step. The Set methods store the on-screen values, onPhysicsStep lets desktop axes
 * replace them, and pedals splits the race value into throttle and brake by the current speed. The
 * end of the level and StuntFinalPosition::isOver override the player's input. Resets are
 * requested through m_doReset and carried out in the physics step.
 */
#include "level/VehicleStandardInput.h"

#include <algorithm>

#include "level/GameplayScript.h"
#include "objectives/StuntFinalPosition.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/files/Platform.h"
#include "platform/input/Input.h"
#include "platform/input/Keys.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(VehicleStandardInput)

void VehicleStandardInput::describe(engine::TypeBuilder<VehicleStandardInput>& t) {
    t.field("target", &VehicleStandardInput::target);
    t.field("continuousForwardAndReverse", &VehicleStandardInput::continuousForwardAndReverse);
    t.field("steerAxis", &VehicleStandardInput::steerAxis);
    t.field("throttleAndBrakeAxis", &VehicleStandardInput::throttleAndBrakeAxis);
    t.field("handbrakeAxis", &VehicleStandardInput::handbrakeAxis);
    t.field("resetVehicleKey", &VehicleStandardInput::resetVehicleKey);
    t.field("MyRaceInput", &VehicleStandardInput::MyRaceInput);
    t.field("MySteerInput", &VehicleStandardInput::MySteerInput);
    t.field("myhandbrakeinput", &VehicleStandardInput::myhandbrakeinput);
    t.op("SetRaceInput", &VehicleStandardInput::SetRaceInput);
    t.op("SetSteerInput", &VehicleStandardInput::SetSteerInput);
    t.op("ResetCar", &VehicleStandardInput::ResetCar);
}

void VehicleStandardInput::onActivate() {
    // A target set in the scene wins; otherwise the controller on the same object is used.
    if (!target) target = object().component<engine::VehicleController>();
}

void VehicleStandardInput::onStart() {
    MyRaceInput = 0;
    MySteerInput = 0;
    myhandbrakeinput = 0;
}

void VehicleStandardInput::onUpdate() {
    // The key press is latched, because it is seen in a frame update and the reset is done in the
    // next physics step.
    if (target && engine::Input::current().keyDown(resetVehicleKey)) m_doReset = true;
}

VehicleStandardInput::Pedals VehicleStandardInput::pedals(float forward, float reverse, float v, bool continuous,
                                                          bool controlHeld) {
    // In this mode Control selects the direction: held, the reverse pedal becomes negative
    // throttle and the forward pedal is ignored; otherwise the pedals map directly to throttle and
    // brake.
    if (!continuous) return controlHeld ? Pedals{-reverse, 0} : Pedals{forward, reverse};
    // The pedal against the motion brakes until the bus has nearly stopped, then drives the other
    // way. With reverse at 1, speed 5 gives {0, 1} and speed 0 gives {-1, 0}; with forward at 1,
    // speed -3 gives {0, 1}.
    if (v > 0.1f) return {forward, reverse};
    if (reverse > 0.1f) return {-reverse, 0};
    if (forward > 0.1f) return v < -0.1f ? Pedals{0, forward} : Pedals{forward, 0};
    return {0, 0};
}

void VehicleStandardInput::onPhysicsStep() {
    if (!target) return;
    float steer = MySteerInput;
    float race = MyRaceInput;
    float handbrake = myhandbrakeinput;
    engine::Input& input = engine::Input::current();
    // Once the level has ended nothing drives the bus any more: it brakes to a stop.
    bool ended = GameplayScript::isGameComplete;
    if (ended) {
        steer = race = handbrake = 0;
    } else if (!engine::Platform::isPhone()) {
        // On the desktop a keyboard or gamepad axis that is pushed wins over
        // the on-screen controls, which still work with the mouse.
        if (float a = input.axis(steerAxis); a != 0) steer = a;
        if (float a = input.axis(throttleAndBrakeAxis); a != 0) race = a;
        if (float a = input.axis(handbrakeAxis); a != 0) handbrake = a;
    }
    steer = std::clamp(steer, -1.f, 1.f);
    // One signed value becomes two pedals, of which at least one is zero: -0.6 gives forward 0 and
    // reverse 0.6.
    float forward = std::clamp(race, 0.f, 1.f);
    float reverse = std::clamp(-race, 0.f, 1.f);
    // Comes after the player's input and the zeroing above, so full left lock and the handbrake
    // win over both.
    if (StuntFinalPosition::isOver) {
        steer = -1;
        handbrake = 1;
    }
    float speed = target->forwardSpeed();
    bool control = !continuousForwardAndReverse && (input.keyHeld(engine::Keys::LeftControl) || input.keyHeld(engine::Keys::RightControl));
    // After the end pedals() is bypassed, since braking must not turn into reversing once the bus
    // stands still.
    Pedals p = ended ? Pedals{0, 1} : pedals(forward, reverse, speed, continuousForwardAndReverse, control);
    target->setInputs(steer, p.throttle, p.brake, handbrake);
    if (m_doReset) {
        target->reset();
        m_doReset = false;
    }
    engine::Prefs::setFloat(PrefKeys::BusSpeed, speed);
}

void VehicleStandardInput::SetRaceInput(float race) {
    MyRaceInput = race;
    // The extra drag belongs to the on-screen pedal: it is set when this method is called and
    // stays until the next call. Desktop axes do not change it.
    float drag = race < 0 ? 1.2f : 0.f;
    engine::Object* body = target ? &target->object() : &object();
    if (auto* rigidBody = body->component<engine::RigidBody>()) rigidBody->setDrag(drag);
    engine::Log::info(engine::formatNumber(drag));
}

void VehicleStandardInput::SetSteerInput(float steer) { MySteerInput = steer; }

void VehicleStandardInput::ResetCar() { m_doReset = true; }
