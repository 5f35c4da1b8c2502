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
// walking stick, and taps the fine's OK and the dance question's No. At a
// hotel it holds in the entrance bay, answers the dialogs, walks the guest to
// the attendant and the attendant back to the bus, boards and parks the bus
// in the final bay. On a stunt course it drives each ramp's run-up at the
// ramp's take-off speed (StuntRamp), holds the nitro button where the course
// gave nitro and the bus is below the speed it wants, keeps the wheels
// straight in the air and slows onto the finish pad.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "autopilot/PlayerInputs.h"
#include "autopilot/StuntRamp.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
class VehicleController;
}  // namespace engine
class HotelParkingScript;
class Hotelfinallparking;
class ParkingboyScript;

class Autopilot {
public:
    explicit Autopilot(InputRecording* recording = nullptr) : inputs_(recording) {}

    // Looks at the level and gives the inputs for the coming frame; call once
    // before each frame, with frames numbered from 0.
    void step(long long frame);
    // Where it is and what it is doing, for a report when it gets stuck.
    std::string status() const;

private:
    // A bay to stop in: where it is, and whether it holds the bus now.
    struct Goal {
        engine::Object* object = nullptr;
        bool holding = false;
    };

    engine::Object* drivenBus() const;
    // The next bay on the way: the next passenger stop, else the hotel's bay of the stage.
    Goal nextGoal() const;
    void drive(engine::Object& bus, engine::VehicleController& vehicle, Goal goal);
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
    // The hotel's stages that are not driving: the dialogs, leaving the bus,
    // the guest's walk, the hand-over, the attendant's walk and boarding;
    // true while it has the level's inputs.
    bool hotel();
    // Taps `button` (at most every half second) when it shows; false when it does not.
    bool tapWhenShown(engine::Object* button, const std::string& what);
    // Pushes the walking stick so that `walker` walks towards `to` (relative
    // to the follow camera, as a player sees it); stands within `within` metres.
    void walkTo(engine::Object& walker, glm::vec3 to, float within, const std::string& what);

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
    std::vector<engine::Ref<engine::Object>> finishes_;
};
