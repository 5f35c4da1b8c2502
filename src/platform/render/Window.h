#pragma once
// The game's window through SDL2: resizable, high-DPI aware, with an OpenGL
// ES 3.0 context (the same renderer serves phones), vsync when asked, and
// fullscreen on the desktop's resolution. Opening it starts SDL's video,
// events and game controllers; closing it shuts them down.
#include <SDL_video.h>

#include <glm/vec2.hpp>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 1280, height = 720;  // in screen points (pixels without high-DPI scaling)
    bool fullscreen = false;
    bool vsync = true;
    int samples = 4;  // multisampling; 0 turns it off (off without a GPU and on software rasterisers)
    std::string title = "Busline";
    std::string iconFile;  // a PNG for the window's icon; empty or unreadable: SDL's default
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether there is a display to open a window on: on Linux DISPLAY or
    // WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER names a video system on
    // purpose; false with a one-line reason. Without one SDL would fall back to
    // an invisible off-screen window that nobody sees.
    static bool displayAvailable(std::string& error);
    // Opens the window and its GL context and makes it current; false with a message on failure.
    bool open(const WindowOptions& options, std::string& error);
    bool isOpen() const { return window_ != nullptr; }
    // Shows the drawn frame.
    void swap();
    // The size of the picture in pixels.
    glm::ivec2 drawableSize() const;
    // The size in screen points (what mouse events are measured in).
    glm::ivec2 windowSize() const;
    void setFullscreen(bool on);
    bool fullscreen() const;
    SDL_Window* sdl() const { return window_; }
    // Whether the current GL context draws on the CPU (Mesa's llvmpipe and the like).
    static bool isSoftwareRenderer();
    // Whether the machine has a GPU to render on (on Linux: a render node in /dev/dri).
    static bool hasGpu();

    // Whether the current context is OpenGL ES 3 as the renderer's GL calls see it.
    static bool hasGlesContext();
    // Whether the current context came through EGL (else through GLX, on X11).
    static bool throughEgl();

  private:
    bool createWindowAndContext(const WindowOptions& options, std::string& error);
    void closeWindowAndContext();
    bool finishOpen(const WindowOptions& options);
    void setIcon(const std::string& file);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdlStarted_ = false;
    glm::ivec2 windowedSize_{0, 0};  // the size to return to from fullscreen
};

}  // namespace engine
