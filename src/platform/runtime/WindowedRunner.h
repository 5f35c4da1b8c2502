#pragma once
// The game in a window: opens the window and the GL renderer over a
// runtime, then pumps SDL's events into Input (keys, mouse, fingers, pads),
// pauses without focus (FrameLoop), runs frames and shows them until the
// window closes or the game quits; then the quit hooks run and the store
// commits. F11 switches fullscreen. A screenshot run renders a given number
// of frames with a fixed frame time, never pauses, writes the last frame to
// a PNG and stops. Frames are kept at most maxFps a second.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/Gamepads.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/render/Window.h"

union SDL_Event;

namespace engine {

class Runtime;
class Input;

struct WindowedRunOptions {
    WindowOptions window;
    int frames = -1;              // stop after this many frames; -1 runs until closed
    std::string screenshotFile;   // with frames: write the last frame here
    double frameTime = 1.0 / 60;  // seconds per frame of a screenshot run
    double maxFps = 60;           // frame limiter when vsync does not pace the frames; 0: none
    // Called after each frame is shown; true ends the run (benchmarks, tests).
    std::function<bool()> stopAfterFrame;
};

class WindowedRunner {
  public:
    explicit WindowedRunner(Runtime& runtime);
    ~WindowedRunner();

    // Opens the window and puts the GL renderer into the runtime; false (an
    // error line) when the window or GL cannot start.
    bool open(const WindowedRunOptions& options);
    // Runs to the end; returns true, or false (an error line) when the
    // screenshot could not be taken.
    bool run();

  private:
    void handle(const SDL_Event& event, Input& input);
    bool takeScreenshot();
    glm::vec2 toPixels(float x, float y) const;

    Runtime& runtime_;
    WindowedRunOptions options_;
    Window window_;
    Gamepads gamepads_;
    FrameLoop loop_;
    bool closeRequested_ = false;
};

}  // namespace engine
