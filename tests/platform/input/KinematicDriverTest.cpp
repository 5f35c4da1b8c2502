// The street demo's test driver: the axes move it like a car, steering
// right turns it toward its +x side, and Return puts it back.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/KinematicDriver.h"
#include "platform/input/ScriptedInput.h"
#include "support/TestWorld.h"

namespace {

TEST(KinematicDriverTest, DrivesSteersAndResets) {
    testsupport::TestWorld world;
    engine::Input& input = *world.engine().system<engine::Input>();
    auto* driver = engine::Object::create("Bus")->addComponent<engine::KinematicDriver>();
    driver->transform().setPosition({2, 0, -100});

    input.scripted().press("Up");
    world.frames(30, 0.1);
    glm::vec3 p = driver->transform().position();
    EXPECT_GT(p.z, -100 + 20);
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(driver->speed(), 14.6f, 0.5f);

    input.scripted().press("Right");
    world.frames(10, 0.1);
    EXPECT_GT(driver->transform().forward().x, 0.3f) << "right steers toward +x";
    EXPECT_GT(driver->transform().position().x, p.x);

    input.scripted().release("Up");
    input.scripted().release("Right");
    input.scripted().press("Down");
    world.frames(20, 0.1);
    EXPECT_LT(driver->speed(), 0) << "braking to a stop, then reversing";

    input.scripted().press("Return");
    world.frames(1, 0.1);
    EXPECT_EQ(driver->transform().position(), glm::vec3(2, 0, -100));
    EXPECT_EQ(driver->speed(), 0);
}

}  // namespace
