/*
 * Steps a script of timed inputs along with the physics and reports on the vehicle in the log.
 * Each onPhysicsStep() first sets the inputs through drive(), then looks for takeoffs and landings
 * in watchFlight(), then writes a status line if one is due. elapsed_ is the shared clock and
 * moves on only at the end, so all lines of one step carry the same time and the first step is at
 * 0. Without a vehicle the clock stands still.
 */
#include "platform/vehicle/ScriptedDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace engine {

BUSLINE_COMPONENT(ScriptedDriver)

namespace {

float at(const std::vector<float>& values, size_t i) {
    return i < values.size() ? values[i] : 0.f;
}

// Rounded for the log: two decimals are plenty for checks by range.
std::string number(double v) {
    return formatNumber(std::round(v * 100.0) / 100.0);
}

constexpr int stepsForTakeoff = 5;  // 0.1 s without a wheel on the ground

}  // namespace

// Using up.y as the second argument keeps the angle right past 90 degrees: a vehicle on its roof
// reads about 180 degrees in size, not 0.
float ScriptedDriver::rollOf(const Transform& t) {
    return glm::degrees(std::atan2(t.right().y, t.up().y));
}

float ScriptedDriver::pitchOf(const Transform& t) {
    return glm::degrees(std::atan2(t.forward().y, t.up().y));
}

void ScriptedDriver::onActivate() {
    if (!vehicle) vehicle = object().component<VehicleController>();
}

void ScriptedDriver::say(const std::string& text) const {
    Log::info(label + " " + text);
}

std::string ScriptedDriver::when() const {
    return "t " + number(elapsed_);
}

void ScriptedDriver::onPhysicsStep() {
    VehicleController* v = vehicle.get();
    if (!v) return;
    drive(*v);
    watchFlight(*v);
    // The small tolerance absorbs rounding in the summed step times, which could otherwise delay a
    // line by a whole step.
    if (logInterval > 0 && elapsed_ + 1e-9 >= nextStatus_) {
        const Transform& t = v->transform();
        glm::vec3 p = t.position();
        say(when() + " speed " + number(v->forwardSpeed()) + " x " + number(p.x) + " y " +
            number(p.y) + " z " + number(p.z) + " roll " + number(rollOf(t)) + " pitch " +
            number(pitchOf(t)));
        // Advanced from the due time, not from elapsed_, so late lines do not add up to a drift.
        nextStatus_ += logInterval;
    }
    elapsed_ += Time::physicsStep;
}

void ScriptedDriver::drive(VehicleController& v) {
    double start = 0;
    size_t segment = 0;
    // Finds the segment from the start at every step. With durations {2, 3} and 2.5 s elapsed, the
    // first is passed and segment 1 runs until 5 s. A segment of length 0 is skipped, and an empty
    // list ends the script at the first step.
    while (segment < durations.size() && elapsed_ + 1e-9 >= start + durations[segment])
        start += durations[segment++];
    if (segment >= durations.size()) {
        if (!ended_) {
            const Transform& t = v.transform();
            say("script end " + when() + " speed " + number(v.forwardSpeed()) + " roll " +
                number(rollOf(t)) + " pitch " + number(pitchOf(t)));
            ended_ = true;
        }
        v.setInputs(0, 0, 0, 0);
        return;
    }
    float throttleIn = at(throttle, segment), brakeIn = at(brake, segment);
    float cruise = at(cruiseSpeed, segment);
    if (cruise > 0) {
        float error = cruise - v.forwardSpeed();
        // For a cruise speed of 10: at 9.5 the throttle is 0.4, at 12 it is 0 and the brake 0.6.
        // Up to 0.5 m/s too fast the vehicle just coasts, which keeps it from switching between
        // the pedals.
        throttleIn = std::clamp(error * 0.8f, 0.f, 1.f);
        brakeIn = error < -0.5f ? std::clamp(-error * 0.3f, 0.f, 1.f) : 0.f;
    }
    v.setInputs(at(steering, segment), throttleIn, brakeIn, at(handbrake, segment));
}

void ScriptedDriver::watchFlight(VehicleController& v) {
    bool grounded = v.wheelsOnGround() > 0;
    if (!grounded) {
        // The takeoff is confirmed only at the fifth airborne step, so the time of the first one
        // is kept for the log line.
        if (stepsInAir_++ == 0) leftGroundAt_ = elapsed_;
        if (stepsInAir_ == stepsForTakeoff) {
            flying_ = true;
            say("takeoff t " + number(leftGroundAt_) + " speed " + number(v.forwardSpeed()));
        }
    } else {
        // Any contact restarts the count, so hops shorter than five steps log neither takeoff nor
        // landing.
        stepsInAir_ = 0;
        if (flying_) {
            flying_ = false;
            landedAt_ = elapsed_;
            say("landing " + when() + " speed " + number(v.forwardSpeed()));
        }
    }
    // -1 means no landing is waiting for its report. Another landing within the second overwrites
    // the time and puts the report off.
    if (landedAt_ >= 0 && elapsed_ + 1e-9 >= landedAt_ + 1.0) {
        const Transform& t = v.transform();
        say("landed roll " + number(rollOf(t)) + " pitch " + number(pitchOf(t)) + " " + when());
        landedAt_ = -1;
    }
}

void ScriptedDriver::onOverlapBegin(Collider& other) {
    say("overlap begin " + other.object().name() + " tag " + other.object().tag() + " " + when() +
        " speed " + number(vehicle ? vehicle->forwardSpeed() : 0.f));
}

void ScriptedDriver::onOverlapEnd(Collider& other) {
    say("overlap end " + other.object().name() + " tag " + other.object().tag() + " " + when() +
        " speed " + number(vehicle ? vehicle->forwardSpeed() : 0.f));
}

void ScriptedDriver::onContact(Contact& contact) {
    glm::vec3 p = contact.point;
    say("contact " + contact.other->object().name() + " tag " + contact.other->object().tag() +
        " " + when() + " at " + number(p.x) + " " + number(p.y) + " " + number(p.z) + " impulse " +
        number(contact.impulse));
}

}  // namespace engine
