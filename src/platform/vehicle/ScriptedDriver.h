#pragma once
// A driver for headless checks: plays a list of timed input segments into a
// vehicle controller at every physics step and logs what the vehicle does,
// so a scene run with --headless can be checked by its log.
//
// Segment i lasts durations[i] seconds and gives steering[i], throttle[i],
// brake[i] and handbrake[i] (a missing value is 0); a cruiseSpeed[i] above 0
// replaces throttle and brake by a simple hold of that forward speed (m/s).
// After the last segment the inputs go to 0 and "LABEL script end" is logged.
//
// Log lines (times t in seconds since the first step, speed the signed
// forward speed in m/s, angles in degrees):
//   LABEL t T speed S x X y Y z Z roll R pitch P     every logInterval seconds
//   LABEL overlap begin NAME tag TAG t T speed S      (and "overlap end")
//   LABEL contact NAME tag TAG t T at X Y Z impulse I
//   LABEL takeoff t T speed S                        no wheel on the ground for 0.1 s
//   LABEL landing t T speed S                        a wheel touches again
//   LABEL landed roll R pitch P t T                  one second after landing
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {

class ScriptedDriver : public Behaviour {
  public:
    Ref<VehicleController> vehicle;  // null: the one on this object
    std::vector<float> durations;
    std::vector<float> steering, throttle, brake, handbrake, cruiseSpeed;
    float logInterval = 0.f;  // 0: no status lines
    std::string label = "drive";

    static void describe(TypeBuilder<ScriptedDriver>& t) {
        t.field("vehicle", &ScriptedDriver::vehicle);
        t.field("durations", &ScriptedDriver::durations);
        t.field("steering", &ScriptedDriver::steering);
        t.field("throttle", &ScriptedDriver::throttle);
        t.field("brake", &ScriptedDriver::brake);
        t.field("handbrake", &ScriptedDriver::handbrake);
        t.field("cruiseSpeed", &ScriptedDriver::cruiseSpeed);
        t.field("logInterval", &ScriptedDriver::logInterval);
        t.field("label", &ScriptedDriver::label);
    }

    void onActivate() override;
    void onPhysicsStep() override;
    void onOverlapBegin(Collider& other) override;
    void onOverlapEnd(Collider& other) override;
    void onContact(Contact& contact) override;

    // Roll and pitch of an object in degrees (positive: right side up, nose up).
    static float rollOf(const Transform& t);
    static float pitchOf(const Transform& t);

  private:
    void drive(VehicleController& v);
    void watchFlight(VehicleController& v);
    void say(const std::string& text) const;
    std::string when() const;

    double elapsed_ = 0;
    double nextStatus_ = 0;
    bool ended_ = false;
    int stepsInAir_ = 0;
    bool flying_ = false;
    double leftGroundAt_ = 0;
    double landedAt_ = -1;
};

}  // namespace engine
