#pragma once
// Gamepads through SDL's game-controller mapping: pads are opened when
// plugged in (and at start), and each frame their sticks, triggers and
// buttons are read into Input's pad slots. Needs SDL's game-controller
// subsystem; the window runner owns one.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>

#include "platform/input/GamepadState.h"

namespace engine {

class Input;

class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens every pad already plugged in.
    void openAll();
    // Opens or closes pads on plug events; true when the event was one of those.
    bool handleEvent(const SDL_Event& event, Input& input);
    // Reads the open pads into Input's slots.
    void update(Input& input);
    // One pad's controls as a GamepadState.
    static GamepadState read(SDL_GameController* pad);

  private:
    void open(int deviceIndex);
    std::array<SDL_GameController*, 4> pads_{};
};

}  // namespace engine
