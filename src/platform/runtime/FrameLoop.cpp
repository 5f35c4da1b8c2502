/*
 * Turns clock readings into the time a frame covers: regaining focus arms a restart, nextFrame
 * uses it up, and idleTime measures from the last frame's start.
 */
#include "platform/runtime/FrameLoop.h"

#include <algorithm>

namespace engine {

void FrameLoop::setFocused(bool focused) {
    if (!options_.pauseWithoutFocus) return;
    if (!focused && !paused_) paused_ = true;
    if (focused && paused_) {
        paused_ = false;
        restart_ = true;
    }
}

std::optional<double> FrameLoop::nextFrame(double now) {
    if (paused_) return std::nullopt;
    if (options_.fixedFrameTime > 0) return options_.fixedFrameTime;
    double seconds =
        restart_ ? options_.resumeFrameTime : std::clamp(now - last_, 0.0, options_.maxFrameTime);
    restart_ = false;
    last_ = now;
    return seconds;
}

double FrameLoop::idleTime(double now) const {
    if (options_.maxFps <= 0 || options_.fixedFrameTime > 0 || restart_) return 0;
    // At 60 fps, 0.005 s after the last start, about 0.0117 s remain.
    return std::max(0.0, last_ + 1.0 / options_.maxFps - now);
}

}  // namespace engine
