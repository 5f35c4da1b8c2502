#pragma once
// Keys of the keyboard (and the keys a gamepad stands in for). A key is an
// SDL key code; its name is SDL's key name ("Up", "Down", "Left", "Right",
// "Return", "Escape", "Space", "W", "F11"). docs/controls.md lists the keys
// the game uses.
#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

using Key = int32_t;

struct Keys {
    static constexpr Key Up = SDLK_UP;
    static constexpr Key Down = SDLK_DOWN;
    static constexpr Key Left = SDLK_LEFT;
    static constexpr Key Right = SDLK_RIGHT;
    static constexpr Key W = SDLK_w;
    static constexpr Key A = SDLK_a;
    static constexpr Key S = SDLK_s;
    static constexpr Key D = SDLK_d;
    static constexpr Key C = SDLK_c;
    static constexpr Key E = SDLK_e;
    static constexpr Key P = SDLK_p;
    static constexpr Key N = SDLK_n;
    static constexpr Key Return = SDLK_RETURN;
    static constexpr Key Escape = SDLK_ESCAPE;
    static constexpr Key Space = SDLK_SPACE;
    static constexpr Key F11 = SDLK_F11;
    static constexpr Key LeftControl = SDLK_LCTRL;
    static constexpr Key RightControl = SDLK_RCTRL;

    // The key with SDL's name `name` (any letter case); nullopt for a name SDL does not know.
    static std::optional<Key> fromName(const std::string& name);
    // SDL's name of the key ("Return"); empty for an unknown code.
    static std::string name(Key key);
};

}  // namespace engine
