#pragma once
// Plays the running level as a player would, and only through a player's
// inputs (PlayerInputs): it follows the level's AutopilotRoute with the race
// pedal and the steering, slows for corners and for traffic cars ahead, brakes
// into the next stop's bay and holds there, taps the door button when it
// shows and waits for the passenger, stop after stop, until the level is won.
// It reads the world as a player sees it (where the bus, the stops, the cars
// and the buttons are) and never moves anything or calls the game's
// operations. In a fine level it waits for the car to halt behind the bus,
// presses the stop-car button, walks the player to the driver with the
// walking stick, and taps the fine's OK and the dance question's No. On a
// stunt course it drives each ramp's run-up at the ramp's take-off speed
// (StuntRamp), holds the nitro button where the course gave nitro and the bus
// is below the speed it wants, keeps the wheels straight in the air and
// slows onto the finish pad.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "autopilot/PlayerInputs.h"
#include "autopilot/StuntRamp.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
class VehicleController;
}  // namespace engine
class ParkingBay;
class AutopilotRoute;
class ChallanPositionScript;
class ExitCarScript;

class Autopilot {
public:
    explicit Autopilot(InputRecording* recording = nullptr) : inputs_(recording) {}

    // Looks at the level and gives the inputs for the coming frame; call once
    // before each frame, with frames numbered from 0.
    void step(long long frame);
    // Where it is and what it is doing, for a report when it gets stuck.
    std::string status() const;

private:
    void lookAround();
    ParkingBay* nextGoal() const;
    engine::Object* drivenBus() const;
    void drive(engine::Object& bus, engine::VehicleController& vehicle, ParkingBay* goal);
    // Arc length along the route of the point nearest to `p`, searching ahead of the progress.
    float progressOf(glm::vec2 p, size_t& segment, float maxOffset) const;
    glm::vec2 pointAt(float s) const;
    float speedLimitAhead(float s, float speed, float cruise) const;
    // On a stunt course: the speed cap of the ramps ahead and of the finish pad,
    // and the next ramp with its take-off speed.
    struct StuntPlan {
        float limit = 1e9f;
        const StuntRamp* ramp = nullptr;
        float toGo = 0, takeOffSpeed = 0;
    };
    StuntPlan stuntAhead() const;
    engine::Object* nitroButton() const;
    // Holds the nitro button (where it shows) while the bus is on the ground and below `target`.
    void useNitro(float target, float speed, bool airborne);
    float trafficAhead(engine::Object& bus) const;
    void pedal(float target, float speed);
    // The fine: pulls the halted car over, walks to its driver and answers the
    // dialogs; true while it has the level's inputs.
    bool fine();

    PlayerInputs inputs_;
    std::vector<glm::vec2> route_;
    std::vector<float> length_;  // arc length at each route point
    float cruise_ = 12, cornerSpeedFactor_ = 1;
    size_t segment_ = 0;
    float progress_ = 0;
    long long frame_ = 0;
    std::string phase_ = "waiting for the level to start";
    engine::Ref<engine::Object> routeObject_;
    float goalDistance_ = 0;
    bool goalOnRoute_ = false;
    std::string goalPath_;
    long long lastTap_ = -1000;
    std::string nitroPath_;
    std::vector<engine::Ref<StuntRamp>> ramps_;
    long long nextLook_ = 0;
    engine::Ref<engine::Object> cars_;
    engine::Ref<AutopilotRoute> routeComponent_;
    std::vector<engine::Ref<ParkingBay>> bays_;
    engine::Ref<ChallanPositionScript> finePoint_;
    engine::Ref<ExitCarScript> exit_;
    std::vector<engine::Ref<engine::Object>> finishes_;
};
