#pragma once
// When the window runner runs a frame and how much real time it covers.
// Without focus (or minimised) the game runs no frames, as a phone app in
// the background; the first frame after focus returns covers one short
// frame, never the time spent away. Every frame is capped at maxFrameTime,
// so a stall never becomes one huge step. Screenshot runs use a fixed
// frame time and never pause. A frame limiter keeps frames at least
// 1 / maxFps apart where the display does not pace them (vsync asked for but
// not honoured, as under Xvfb), so the game does not burn every core it can
// get. No SDL here; the runner feeds it the clock.
#include <optional>

namespace engine {

class FrameLoop {
  public:
    struct Options {
        bool pauseWithoutFocus = true;
        double fixedFrameTime = 0;          // > 0: every frame covers exactly this
        double maxFrameTime = 0.1;          // seconds
        double resumeFrameTime = 1.0 / 60;  // the first frame, and the first after a pause
        double maxFps = 60;                 // frame limiter; 0 or less: none
    };
    FrameLoop() = default;
    explicit FrameLoop(const Options& options) : options_(options) {}

    // The window gained or lost focus (or was restored or minimised).
    void setFocused(bool focused);
    bool paused() const { return paused_; }
    // The real seconds the next frame covers, with `now` a steady clock in
    // seconds; nullopt while paused (run no frame).
    std::optional<double> nextFrame(double now);
    // Seconds to wait after a frame before the next may start (the frame
    // limiter); 0 without a limit, for fixed-time runs and once the time is up.
    double idleTime(double now) const;

  private:
    Options options_;
    bool paused_ = false;
    bool restart_ = true;
    double last_ = 0;
};

}  // namespace engine
