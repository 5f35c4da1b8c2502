#pragma once
// The inputs a player has, given the way the player's own controls give
// them: the race pedal and the steering through the bus container's
// BusInputRelay (what the on-screen pedals, buttons and wheel call), and taps
// on on-screen controls through the UI's scripted pointer, down in one frame
// and up in the next (or held down, for the nitro button). Each input is
// handed on only when it changes and, with a recording, written down with its
// frame.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "autopilot/InputRecording.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

class PlayerInputs {
public:
    explicit PlayerInputs(InputRecording* recording = nullptr) : recording_(recording) {}

    // Call once before each frame with the frame's number (0 for the first).
    void beginFrame(long long frame);
    void race(float value);
    void steer(float value);
    // Taps the on-screen control at `path`; false (nothing done) when it is not
    // active, a tap is still under way, or the UI finds something else at its centre.
    bool tap(const std::string& path);
    bool tapping() const { return tapId_ != 0; }
    // Puts a finger down on the control at `path` and keeps it there (true), or
    // lifts it (false); false (nothing done) when the control is not active or
    // covered, or the finger is already where asked. The finger lifts by
    // itself when the control hides.
    bool hold(const std::string& path, bool down);
    bool holding() const { return holdId_ != 0; }
    // Pushes the walking stick: on the desktop as the keys or a gamepad's
    // stick do (the "Horizontal" and "Vertical" axes, which the on-screen
    // walking joystick reads while it shows), on the phone with a finger on
    // the on-screen stick; (0, 0) lets go.
    void walk(float h, float v);

    float lastRace() const { return race_; }
    float lastSteer() const { return steer_; }

private:
    engine::Object* relayObject() const;
    std::optional<glm::vec2> reachable(const std::string& path, engine::Object*& control) const;
    // Hands a pedal or steering value to the buses when it changed.
    void send(InputRecording::Kind kind, float value, float& last, bool& sent);
    // Holds, moves or lifts the finger on the shown walking joystick.
    void dragStick(float h, float v);

    InputRecording* recording_;
    engine::Ref<engine::Object> cars_;
    long long frame_ = 0;
    float race_ = 0, steer_ = 0;
    bool raceSent_ = false, steerSent_ = false;
    float walkH_ = 0, walkV_ = 0;
    bool stickHeld_ = false;
    int tapId_ = 0;
    int holdId_ = 0;
    std::string holdPath_;
    engine::Ref<engine::Object> held_;
    long long tapFrame_ = -1;
};
