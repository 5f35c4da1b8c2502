#include "platform/render/Window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>

#include "platform/core/Screen.h"

namespace engine {

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool Window::displayAvailable(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
#else
    return true;
#endif
}

bool Window::open(const WindowOptions& options, std::string& error) {
    if (!displayAvailable(error)) return false;
    // Phones and the desktop share GLES. On X11 it comes through EGL, except
    // without a GPU: there Mesa's software renderer hands a GLX window's frames
    // to the X server in shared memory (MIT-SHM), an EGL window's through the
    // socket, a copy of the whole picture on the main thread every frame. An
    // SDL_VIDEO_X11_FORCE_EGL in the environment still decides.
    bool glx = !hasGpu();
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, glx ? "0" : "1");
    // Whether the screen may sleep is the game's choice (Screen), not SDL's default.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches and the mouse stay apart; Input makes the first finger the pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Without controller support the game still runs on the keyboard.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (createWindowAndContext(options, error)) {
        if (!glx || hasGlesContext()) return finishOpen(options);
        // A GLX context the GLES library cannot draw through (a GL without
        // glvnd's shared dispatch): the window again, through EGL.
        closeWindowAndContext();
    } else if (!glx) {
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_UnloadLibrary();
    if (!createWindowAndContext(options, error)) return false;
    return finishOpen(options);
}

bool Window::hasGlesContext() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES 3", 11) == 0;
}

bool Window::throughEgl() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

void Window::closeWindowAndContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool Window::createWindowAndContext(const WindowOptions& options, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Decided before any context exists: without a GPU the renderer is a
    // software one, and a multisampled context would only be made to be thrown away.
    int wanted = hasGpu() ? options.samples : 0;
    for (int samples : {wanted, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        // Multisampling costs a software rasteriser (Mesa's llvmpipe) far more than it shows.
        if (context_ && samples > 0 && isSoftwareRenderer()) {
            closeWindowAndContext();
            continue;
        }
        if (context_) return true;
        error = std::string("cannot open an OpenGL ES 3.0 window: ") + SDL_GetError();
        closeWindowAndContext();
        if (samples == 0) return false;
    }
    return false;
}

bool Window::finishOpen(const WindowOptions& options) {
    if (!options.iconFile.empty()) setIcon(options.iconFile);
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    windowedSize_ = {options.width, options.height};
    Screen::setFullscreen(options.fullscreen);
    Screen::setSleepAllowed(Screen::sleepAllowed());
    glm::ivec2 size = drawableSize();
    Screen::setSize(size.x, size.y);
    return true;
}

bool Window::hasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

bool Window::isSoftwareRenderer() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (std::strstr(name, software)) return true;
    return false;
}

void Window::setIcon(const std::string& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nobody gives the window its old size back.
    if (!on && windowedSize_.x > 0) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

bool Window::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) &
                       (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace engine
