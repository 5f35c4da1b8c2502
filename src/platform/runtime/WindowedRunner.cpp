/*
 * Runs the game in an SDL window. Opening creates the window, then the renderer, which is handed
 * to the runtime's render system, and then sets up the frame timing; it has to succeed before the
 * loop runs. Each round of the loop passes SDL events on as queued input, asks the FrameLoop how
 * much time the frame covers, runs it, swaps the buffers and sleeps off what is left of the
 * frame's time. Screenshot runs use a fixed frame time and ignore the loss of focus.
 */
#include "platform/runtime/WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// A steady clock does not jump when the system time is changed, so differences between readings
// can serve as frame times.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WindowedRunner::WindowedRunner(Runtime& runtime) : runtime_(runtime) {}

WindowedRunner::~WindowedRunner() {
    // The renderer's GPU objects go while the context still exists.
    if (auto* renderer = runtime_.engine().system<RenderSystem>()) renderer->setBackend(nullptr);
}

bool WindowedRunner::open(const WindowedRunOptions& options) {
    options_ = options;
    bool screenshot = !options.screenshotFile.empty();
    WindowOptions windowOptions = options.window;
    if (screenshot) windowOptions.vsync = false;
    std::string error;
    if (!window_.open(windowOptions, error)) {
        Log::error(error);
        return false;
    }
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->init(error)) {
        Log::error("cannot start the renderer: " + error);
        return false;
    }
    RenderSystem* system = runtime_.engine().system<RenderSystem>();
    if (!system) {
        Log::error("cannot start the renderer: the runtime has no render system");
        return false;
    }
    system->setBackend(std::move(renderer));
    FrameLoop::Options loop;
    loop.pauseWithoutFocus = !screenshot;
    if (screenshot) loop.fixedFrameTime = options.frameTime;
    loop.maxFps = options.maxFps;
    loop_ = FrameLoop(loop);
    gamepads_.openAll();
    glm::ivec2 size = window_.drawableSize();
    Log::info("window " + formatNumber(size.x) + " x " + formatNumber(size.y) + ", " +
              std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + (Window::throughEgl() ? ", EGL" : ", GLX"));
    return true;
}

// With a window of 800 x 600 points and 1600 x 1200 pixels both scales are 2, so the point (100,
// 50) becomes (200, 1100). A window size of 0 falls back to a scale of 1 to avoid dividing by
// zero.
glm::vec2 WindowedRunner::toPixels(float x, float y) const {
    // Mouse events come in screen points from the top-left; Input wants pixels from the
    // bottom-left.
    glm::ivec2 points = window_.windowSize(), pixels = window_.drawableSize();
    float sx = points.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points.x) : 1.f;
    float sy = points.y > 0 ? static_cast<float>(pixels.y) / static_cast<float>(points.y) : 1.f;
    return {x * sx, static_cast<float>(pixels.y) - y * sy};
}

void WindowedRunner::handle(const SDL_Event& e, Input& input) {
    if (gamepads_.handleEvent(e, input)) return;
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            loop_.setFocused(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            loop_.setFocused(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    loop_.setFocused(false);
                    // While another window has the focus, the release of a held key or button may
                    // not arrive here, so everything is let go now.
                    input.queue(InputEvent::releaseAll());
                    // The game pauses: what the store holds in memory goes to disk now.
                    if (auto* prefs = runtime_.engine().system<PrefsSystem>()) prefs->store().commit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    loop_.setFocused(true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key-down event while a key is held; only the first one is a press.
            if (e.key.repeat) break;
            Key key = e.key.keysym.sym;
            // A phone's back button is the back key.
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) key = Keys::Escape;
            bool down = e.type == SDL_KEYDOWN;
            // This changes only the wanted state; run brings the window in line with it before the
            // next frame. The game still receives the key.
            if (down && key == Keys::F11) Screen::setFullscreen(!Screen::fullscreen());
            input.queue(down ? InputEvent::keyDown(key) : InputEvent::keyUp(key));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches. The finger events below already report
            // those, so passing both on would count a touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Left is 0 and right is 1; the middle button and any further ones all become 2.
            int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                         : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                               : 2;
            glm::vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.queue(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(button, p)
                                                      : InputEvent::mouseUp(button, p));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.queue(InputEvent::mouseMove(
                toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are parts of the window, from the top-left.
            glm::ivec2 pixels = window_.drawableSize();
            // On 1000 x 2000 pixels a finger at (0.25, 0.1) lands on (250, 1800): y is turned over
            // because Input counts from the bottom.
            glm::vec2 p(e.tfinger.x * static_cast<float>(pixels.x),
                        (1 - e.tfinger.y) * static_cast<float>(pixels.y));
            int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) input.queue(InputEvent::touchDown(id, p));
            if (e.type == SDL_FINGERMOTION) input.queue(InputEvent::touchMove(id, p));
            if (e.type == SDL_FINGERUP) input.queue(InputEvent::touchUp(id, p));
            break;
        }
        default:
            break;
    }
}

// Has to run after the frame is drawn and before the swap, since a swap leaves the contents of the
// back buffer undefined.
bool WindowedRunner::takeScreenshot() {
    RenderSystem* system = runtime_.engine().system<RenderSystem>();
    int width = 0, height = 0;
    std::vector<uint8_t> pixels =
        system ? system->backend().readPixels(width, height) : std::vector<uint8_t>{};
    std::string error;
    if (!Screenshot::writePng(options_.screenshotFile, width, height, pixels, error)) {
        Log::error("screenshot failed: " + error);
        return false;
    }
    const FrameStats& stats = system->lastStats();
    Log::info("screenshot " + options_.screenshotFile + " (" + formatNumber(width) + " x " +
              formatNumber(height) + "): " + formatNumber(stats.visibleObjects) + " objects, " +
              formatNumber(stats.drawCalls) + " draw calls, " +
              formatNumber(static_cast<double>(stats.triangles)) + " triangles");
    return true;
}

// Returns false only when a screenshot fails; closing the window or quitting counts as success.
bool WindowedRunner::run() {
    Engine& engine = runtime_.engine();
    Input* input = engine.system<Input>();
    Input& events = input ? *input : Input::current();
    bool ok = true;
    int frames = 0;
    while (!engine.hasQuit() && !closeRequested_) {
        SDL_Event e;
        // Without focus, sleep until something happens instead of spinning.
        if (loop_.paused() && SDL_WaitEventTimeout(&e, 250)) handle(e, events);
        while (SDL_PollEvent(&e)) handle(e, events);
        // Checked again because the events just handled may have asked to close, and no further
        // frame should run then.
        if (closeRequested_) break;
        if (Screen::fullscreen() != window_.fullscreen())
            window_.setFullscreen(Screen::fullscreen());
        std::optional<double> seconds = loop_.nextFrame(steadySeconds());
        // No frame while paused: the next round waits for an event again, for at most 250 ms.
        if (!seconds) continue;
        glm::ivec2 size = window_.drawableSize();
        // Set before the frame runs, so the game sees a resized window's new size in that same
        // frame.
        Screen::setSize(size.x, size.y);
        gamepads_.update(events);
        engine.runFrame(*seconds);
        ++frames;
        // A negative limit means no limit. The count has already gone up, so a limit of 0 still
        // runs one frame, just as 1 does.
        bool last = options_.frames >= 0 && frames >= options_.frames;
        if (last && !options_.screenshotFile.empty()) ok = takeScreenshot();
        window_.swap();
        if (last || (options_.stopAfterFrame && options_.stopAfterFrame())) break;
        // Measured after the swap, so time the swap spent waiting for the display is already
        // counted and is not slept a second time.
        if (double idle = loop_.idleTime(steadySeconds()); idle > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(idle));
    }
    runtime_.quit();
    return ok;
}

}  // namespace engine
