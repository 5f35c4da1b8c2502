/*
 * Opens and closes SDL controllers and copies their controls into Input. An open pad occupies one
 * of four slots, and its slot index is also its pad number in Input, so it must stay put while the
 * pad is connected. Plug events change the slots through handleEvent(), and update() then reads
 * each occupied slot.
 */
#include "platform/input/Gamepads.h"

#include <SDL_joystick.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {

Gamepads::~Gamepads() {
    // Closing needs SDL's controller subsystem still running, so this object must be destroyed
    // before SDL shuts it down.
    for (SDL_GameController*& pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
}

void Gamepads::openAll() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

void Gamepads::open(int deviceIndex) {
    // A device index can shift as devices come and go, while the instance id stays with one
    // connection. Comparing ids keeps a pad from taking two slots when openAll() and a plug event
    // both report it.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : pads_)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
    for (SDL_GameController*& pad : pads_) {
        // Takes the first free slot. If opening fails the slot stays empty, and with four pads
        // open a fifth is ignored.
        if (pad) continue;
        pad = SDL_GameControllerOpen(deviceIndex);
        if (pad)
            Log::info(std::string("gamepad connected: ") +
                      (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        return;
    }
}

bool Gamepads::handleEvent(const SDL_Event& event, Input& input) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event, "which" is a device index; in the removed event below it is an
        // instance id, hence the different lookup.
        open(event.cdevice.which);
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (size_t slot = 0; slot < pads_.size(); ++slot) {
            SDL_GameController* pad = pads_[slot];
            if (pad &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which) {
                SDL_GameControllerClose(pad);
                pads_[slot] = nullptr;
                // Without this, Input would keep the pad's last state, and a button held while
                // unplugging would stay held.
                input.removeGamepad(static_cast<int>(slot));
                Log::info("gamepad disconnected");
            }
        }
        return true;
    }
    return false;
}

GamepadState Gamepads::read(SDL_GameController* pad) {
    auto axis = [pad](SDL_GameControllerAxis a) {
        // SDL's range is -32768..32767, so full negative gives about -1.00003 and is cut to -1.
        float v = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.f;
        return v < -1 ? -1.f : v;
    };
    GamepadState s;
    s.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    s.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
    s.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    s.rightY = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    s.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    s.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    static constexpr std::pair<GamepadButton, SDL_GameControllerButton> buttons[] = {
        {GamepadButton::A, SDL_CONTROLLER_BUTTON_A},
        {GamepadButton::B, SDL_CONTROLLER_BUTTON_B},
        {GamepadButton::X, SDL_CONTROLLER_BUTTON_X},
        {GamepadButton::Y, SDL_CONTROLLER_BUTTON_Y},
        {GamepadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
        {GamepadButton::Start, SDL_CONTROLLER_BUTTON_START},
        {GamepadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {GamepadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {GamepadButton::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {GamepadButton::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {GamepadButton::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {GamepadButton::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {GamepadButton::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    // SDL's button codes are mapped one by one, so the order of GamepadButton need not match
    // SDL's.
    for (const auto& [ours, sdl] : buttons)
        s.setHeld(ours, SDL_GameControllerGetButton(pad, sdl) != 0);
    return s;
}

void Gamepads::update(Input& input) {
    for (size_t slot = 0; slot < pads_.size(); ++slot)
        if (pads_[slot]) input.setGamepad(static_cast<int>(slot), read(pads_[slot]));
}

}  // namespace engine
