// The window runner with a real window under Xvfb, driven by SDL events that
// a behaviour posts: closing the window ends the run through the quit hooks,
// and a focus loss runs no frames until focus returns, then one short frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/runtime/WindowedRunner.h"
#include "support/TestWorld.h"

namespace {

void post(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

// What the poster saw; outside the component, which goes with the scene at quit.
struct Seen {
    std::vector<float> frameTimes;
    bool quitHookRan = false;
    std::thread refocus;
};
Seen g_seen;

// Notes each frame's real time and posts events at chosen updates.
class EventPoster : public engine::Behaviour {
  public:
    std::vector<float>& frameTimes = g_seen.frameTimes;
    std::thread& refocus = g_seen.refocus;
    void onUpdate() override {
        frameTimes.push_back(engine::Time::realFrameTime());
        if (frameTimes.size() == 2) {
            post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
            // Focus comes back half a second later, from outside the frame loop.
            refocus = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                post(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
            });
        }
        if (frameTimes.size() == 4) post(SDL_QUIT);
    }
    void onQuit() override { g_seen.quitHookRan = true; }
};
BUSLINE_COMPONENT(EventPoster)

TEST(WindowedRunnerTest, FocusLossPausesAndClosingRunsTheQuitHooks) {
    testsupport::TestWorld world;
    engine::Object::create("Poster")->addComponent<EventPoster>();
    engine::WindowedRunner runner(*world.runtime);
    engine::WindowedRunOptions options;
    options.window.width = 160;
    options.window.height = 90;
    ASSERT_TRUE(runner.open(options)) << testing::PrintToString(world.errors());
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(runner.run());
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (g_seen.refocus.joinable()) g_seen.refocus.join();

    EXPECT_TRUE(g_seen.quitHookRan);
    EXPECT_TRUE(world.engine().hasQuit());
    ASSERT_EQ(g_seen.frameTimes.size(), 4u) << testing::PrintToString(g_seen.frameTimes);
    EXPECT_GE(seconds, 0.5);  // the run waited for focus
    // The frame after the pause covers one short frame, not the half second away.
    EXPECT_NEAR(g_seen.frameTimes[2], 1.0 / 60, 1e-6);
    EXPECT_LT(engine::Time::realTime(), 0.4);
}

}  // namespace

namespace {

// Presses F11 at chosen frames and notes the picture's size at each frame.
struct Sizes {
    std::vector<std::pair<int, int>> seen;
};
Sizes g_sizes;

void pressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&e);
}

class FullscreenToggler : public engine::Behaviour {
  public:
    void onUpdate() override {
        g_sizes.seen.emplace_back(engine::Screen::width(), engine::Screen::height());
        size_t frame = g_sizes.seen.size();
        if (frame == 2 || frame == 12) pressF11();
        if (frame == 22) post(SDL_QUIT);
        // X settles the new size over a few frames, without a window manager too.
        if (frame == 3 || frame == 13) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
};
BUSLINE_COMPONENT(FullscreenToggler)

TEST(WindowedRunnerTest, F11SwitchesToADesktopSizedFullScreenAndBack) {
    testsupport::TestWorld world;
    engine::Object::create("Toggler")->addComponent<FullscreenToggler>();
    engine::WindowedRunner runner(*world.runtime);
    engine::WindowedRunOptions options;
    options.window.width = 160;
    options.window.height = 90;
    ASSERT_TRUE(runner.open(options)) << testing::PrintToString(world.errors());
    EXPECT_TRUE(runner.run());
    ASSERT_EQ(g_sizes.seen.size(), 22u);
    EXPECT_EQ(g_sizes.seen[0], std::make_pair(160, 90));
    EXPECT_EQ(g_sizes.seen[10], std::make_pair(1280, 1024));  // the test server's screen
    EXPECT_EQ(g_sizes.seen[21], std::make_pair(160, 90));
}

}  // namespace
