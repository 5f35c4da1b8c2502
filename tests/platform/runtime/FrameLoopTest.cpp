// The window runner's frame pacing, driven by a made-up clock: no frames
// while the window has no focus, one short frame when it comes back, and no
// huge step after a stall. Screenshot runs never pause.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/runtime/FrameLoop.h"
#include "support/TestWorld.h"

using engine::FrameLoop;
using engine::Time;

namespace {

// Polls the loop the way the runner does, every `poll` seconds of the made-up clock.
struct Driver {
    engine::Engine& engine;
    FrameLoop loop;
    double now = 1000;
    double lastFrameTime = -1;

    void advance(double seconds, double poll) {
        for (double end = now + seconds; now < end - 1e-9; now += poll)
            if (auto dt = loop.nextFrame(now)) {
                engine.runFrame(*dt);
                lastFrameTime = *dt;
            }
    }
};

TEST(FrameLoopTest, NoFramesWithoutFocusAndAShortFrameOnReturn) {
    testsupport::TestWorld world;
    Driver d{world.engine(), FrameLoop()};
    d.advance(1, 1.0 / 60);
    const uint64_t framesBefore = Time::frameCount();
    EXPECT_NEAR(d.lastFrameTime, 1.0 / 60, 1e-6);

    d.loop.setFocused(false);
    d.advance(30, 0.25);
    EXPECT_EQ(Time::frameCount(), framesBefore);
    const double realBefore = Time::realTime();

    d.loop.setFocused(true);
    d.advance(0.05, 0.05);  // the first poll after 30 s away
    EXPECT_EQ(Time::frameCount(), framesBefore + 1);
    EXPECT_NEAR(d.lastFrameTime, 1.0 / 60, 1e-9);
    EXPECT_NEAR(Time::realTime() - realBefore, 1.0 / 60, 1e-9);

    d.advance(0.05, 0.05);
    EXPECT_NEAR(d.lastFrameTime, 0.05, 1e-9);
}

TEST(FrameLoopTest, AStallBecomesOneCappedFrame) {
    testsupport::TestWorld world;
    Driver d{world.engine(), FrameLoop()};
    d.advance(0.1, 0.05);  // frames of 1/60 s (the first) and 0.05 s
    const double before = Time::gameTime();
    d.advance(2.05, 2.05);  // one frame of 0.05 s, then the process is stuck for two seconds
    d.advance(0.01, 0.01);
    EXPECT_NEAR(d.lastFrameTime, FrameLoop::Options{}.maxFrameTime, 1e-9);
    EXPECT_NEAR(Time::gameTime() - before, 0.05 + 0.1, 1e-9);
}

TEST(FrameLoopTest, ScreenshotRunsKeepAFixedFrameTimeAndNeverPause) {
    testsupport::TestWorld world;
    FrameLoop::Options options;
    options.pauseWithoutFocus = false;
    options.fixedFrameTime = 0.02;
    Driver d{world.engine(), FrameLoop(options)};
    d.loop.setFocused(false);
    d.advance(1, 0.5);
    EXPECT_EQ(Time::frameCount(), 2u);
    EXPECT_DOUBLE_EQ(d.lastFrameTime, 0.02);
    EXPECT_FALSE(d.loop.paused());
}

// The runner's loop when the display does not pace it: each frame takes
// `work` seconds, then the runner sleeps for the loop's idle time.
struct LimiterCase {
    const char* name;
    double maxFps, work;
    int framesInASecond;
};

class FrameLimiterTest : public testing::TestWithParam<LimiterCase> {};

TEST_P(FrameLimiterTest, KeepsFramesApartWhenNothingElsePacesThem) {
    FrameLoop::Options options;
    options.maxFps = GetParam().maxFps;
    FrameLoop loop(options);
    double now = 50;
    int frames = 0;
    std::vector<double> frameTimes;
    for (double end = now + 1; now < end - 1e-9;) {
        if (auto dt = loop.nextFrame(now)) frameTimes.push_back(*dt);
        ++frames;
        now += GetParam().work;
        now += loop.idleTime(now);
    }
    EXPECT_NEAR(frames, GetParam().framesInASecond, 1);
    // After the first, every frame covers the time since the one before.
    for (size_t i = 1; i < frameTimes.size(); ++i)
        EXPECT_NEAR(frameTimes[i], std::max(GetParam().work, GetParam().maxFps > 0 ? 1 / GetParam().maxFps : 0), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameLimiterTest,
                         testing::Values(LimiterCase{"SixtyASecondForQuickFrames", 60, 0.007, 60},
                                         LimiterCase{"SlowFramesAreNotHeldBack", 60, 0.025, 40},
                                         LimiterCase{"AnotherCap", 30, 0.007, 30},
                                         LimiterCase{"NoCap", 0, 0.007, 143}),
                         [](const testing::TestParamInfo<LimiterCase>& info) { return std::string(info.param.name); });

}  // namespace
