#pragma once
// The size of the game's drawable area in pixels (window or phone screen),
// set by the window, the headless runner and tests; 1280 × 720 by default.
namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Sets the drawable size; values below 1 become 1.
    static void setSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }
    // Whether the screen may dim by itself (the splash switches it off for the run).
    static bool sleepAllowed() { return sleepAllowed_; }
    static void setSleepAllowed(bool allowed) { sleepAllowed_ = allowed; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool sleepAllowed_ = true;
};

}  // namespace engine
