/*
 * Converts between SDL key names and key codes, turning an empty name and SDL's unknown-key result
 * alike into nullopt.
 */
#include "platform/input/Keys.h"

#include <SDL_keyboard.h>

namespace engine {

std::optional<Key> Keys::fromName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return static_cast<Key>(key);
}

std::string Keys::name(Key key) {
    return SDL_GetKeyName(static_cast<SDL_Keycode>(key));
}

}  // namespace engine
