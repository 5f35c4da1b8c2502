// Quitting from inside a frame (a button, the back key): the frame finishes,
// the quit hooks run once and the run stops.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/Application.h"
#include "support/TestWorld.h"

namespace {

// What the quitting behaviour saw; it outlives the behaviour, which goes with its scene.
struct Seen {
    long lastUpdate = 0, quitHookFrame = -1;
    int quitHooks = 0;
    bool afterUpdateOfTheAskingFrame = false;
};

// Asks to quit in frame 3.
class QuitButton : public engine::Behaviour {
  public:
    Seen* seen = nullptr;
    void onUpdate() override {
        seen->lastUpdate = static_cast<long>(engine::Time::frameCount());
        if (seen->lastUpdate == 3) engine::Application::quit();
    }
    void onAfterUpdate() override {
        seen->afterUpdateOfTheAskingFrame |= engine::Application::quitRequested();
    }
    void onQuit() override {
        seen->quitHookFrame = static_cast<long>(engine::Time::frameCount());
        ++seen->quitHooks;
    }
};

TEST(Application, QuitEndsTheRunAfterTheFrameThatAsked) {
    Seen seen;
    testsupport::TestWorld world;
    engine::Object::create("Yes")->addComponent<QuitButton>()->seen = &seen;
    EXPECT_FALSE(engine::Application::quitRequested());
    world.frames(10, 0.1);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(world.engine().hasQuit());
    EXPECT_EQ(seen.lastUpdate, 3);
    EXPECT_TRUE(seen.afterUpdateOfTheAskingFrame) << "the asking frame ran to its end";
    EXPECT_EQ(seen.quitHookFrame, 3);
    world.frames(5, 0.1);
    world.runtime->quit();
    EXPECT_EQ(engine::Time::frameCount(), 3u) << "no frame runs after the quit";
    EXPECT_EQ(seen.quitHooks, 1);
    EXPECT_TRUE(world.errors().empty());
}

}  // namespace
