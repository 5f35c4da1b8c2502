// The window's GL context under Xvfb on Mesa's software renderer: without a
// GPU it comes through GLX (whose frames reach the X server in shared
// memory; EGL's go through the socket), and an SDL_VIDEO_X11_FORCE_EGL in
// the environment still picks EGL. Either way the renderer's GLES calls draw.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/render/Window.h"

namespace {

// Clears the window to a colour and reads one pixel back.
std::array<int, 4> clearAndRead(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t pixel[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(WindowTest, ASoftwareWindowPresentsThroughGlxUnlessEglIsAskedFor) {
    if (engine::Window::hasGpu()) GTEST_SKIP() << "a GPU here: the window stays on EGL";
    struct Case {
        const char* forceEgl;  // the environment's SDL_VIDEO_X11_FORCE_EGL, or none
        bool egl;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"1", true}}) {
        SCOPED_TRACE(c.forceEgl ? c.forceEgl : "(unset)");
        if (c.forceEgl)
            setenv("SDL_VIDEO_X11_FORCE_EGL", c.forceEgl, 1);
        else
            unsetenv("SDL_VIDEO_X11_FORCE_EGL");
        {
            engine::Window window;
            engine::WindowOptions options;
            options.width = 64;
            options.height = 48;
            options.vsync = false;
            std::string error;
            ASSERT_TRUE(window.open(options, error)) << error;
            EXPECT_TRUE(engine::Window::hasGlesContext());
            EXPECT_EQ(engine::Window::throughEgl(), c.egl);
            EXPECT_EQ(clearAndRead(1, 0.5f, 0), (std::array<int, 4>{255, 128, 0, 255}));
            window.swap();
        }
        unsetenv("SDL_VIDEO_X11_FORCE_EGL");
    }
}

}  // namespace
