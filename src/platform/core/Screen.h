#pragma once
// The screen the game draws on: its size in pixels (the window's drawable
// size; 1280 x 720 in headless runs, so layout code works the same), whether
// it may sleep, and fullscreen. The window runner keeps the size current and
// applies the switches; without a window they are only remembered.
namespace engine {

class Screen {
  public:
    // Width and height in pixels.
    static int width();
    static int height();
    // Width / height.
    static float aspect();
    // Set by the window runner; sizes below 1 become 1.
    static void setSize(int width, int height);

    // Whether the display may dim and sleep while the game runs (default true).
    static bool sleepAllowed();
    // Switches screen sleep on or off (the splash scene switches it off).
    static void setSleepAllowed(bool allowed);

    static bool fullscreen();
    // Asks for fullscreen or a window; the window runner applies it.
    static void setFullscreen(bool on);
};

}  // namespace engine
