/*
 * Holds the screen's size and switches in file-level variables. The sleep switch is also passed to
 * SDL at once when its video is up, while fullscreen is only stored.
 */
#include "platform/core/Screen.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
int g_width = 1280, g_height = 720;
bool g_sleepAllowed = true;
bool g_fullscreen = false;

void applySleep() {
    // Only meaningful once SDL's video is up; before that the runner applies it at start.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (g_sleepAllowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::aspect() {
    return static_cast<float>(g_width) / static_cast<float>(g_height);
}

void Screen::setSize(int width, int height) {
    // The minimum of 1 keeps aspect() from dividing by zero: setSize(800, 0) stores 800 x 1.
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

bool Screen::sleepAllowed() {
    return g_sleepAllowed;
}

void Screen::setSleepAllowed(bool allowed) {
    // Stored first, because applySleep() reads the variable.
    g_sleepAllowed = allowed;
    applySleep();
}

bool Screen::fullscreen() {
    return g_fullscreen;
}
void Screen::setFullscreen(bool on) {
    g_fullscreen = on;
}

}  // namespace engine
