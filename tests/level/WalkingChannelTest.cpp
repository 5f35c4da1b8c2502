// The walking channel: the joystick's axes under "JoyStickValX/Y" and the
// character walking by them relative to the camera.
#include <gtest/gtest.h>

#include "level/WalkJoystick.h"
#include "level/WalkingCharacter.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Prefs;

namespace {

// The stick's h and v, and the unit direction in the world that they should give for this camera
// yaw.
struct WalkCase {
    float h, v;
    float cameraYaw;  // degrees; the camera looks along its +z
    glm::vec3 direction;
};
class WalkingCharacterTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkingCharacterTest, WalksRelativeToTheCameraAndFacesItsWay) {
    testsupport::TestWorld world;
    Object* camera = Object::create("Camera");
    camera->transform().setEulerAngles({30, GetParam().cameraYaw, 0});  // tilted down: flattened
    auto* walker = Object::create("Walker")->addComponent<WalkingCharacter>();
    walker->cameraObject = camera;
    Prefs::setFloat("JoyStickValX", GetParam().h);
    Prefs::setFloat("JoyStickValY", GetParam().v);
    world.frames(50, 0.02);  // one second
    glm::vec3 moved = walker->transform().position();
    // After one second the distance equals the speed. The camera's downward tilt must neither
    // shorten the walk nor lift the walker, hence the tight check on y.
    glm::vec3 want = GetParam().direction * walker->speed;
    EXPECT_NEAR(moved.x, want.x, 0.05);
    EXPECT_NEAR(moved.y, 0, 1e-4);
    EXPECT_NEAR(moved.z, want.z, 0.05);
    glm::vec3 facing = walker->transform().forward();
    EXPECT_GT(glm::dot(facing, glm::normalize(GetParam().direction)), 0.999f);
}

// At yaw 90 the camera looks along +x, so pushing forward walks {1, 0, 0}. Its left is then +z, so
// h = -1 walks {0, 0, 1}.
INSTANTIATE_TEST_SUITE_P(Sticks, WalkingCharacterTest,
                         testing::Values(WalkCase{0, 1, 0, {0, 0, 1}}, WalkCase{1, 0, 0, {1, 0, 0}},
                                         WalkCase{0, 1, 90, {1, 0, 0}}, WalkCase{-1, 0, 90, {0, 0, 1}}));

// The stick component has no joystick assigned. It must leave "JoyStickValX" without an entry
// rather than store a zero, and the walker must treat the missing value as no movement and stay
// exactly at the origin.
TEST(WalkJoystick, WritesNothingWithoutAJoystickAndStandsStillAtZero) {
    testsupport::TestWorld world;
    Object::create("Stick")->addComponent<WalkJoystick>();
    auto* walker = Object::create("Walker")->addComponent<WalkingCharacter>();
    world.frames(10, 0.02);
    EXPECT_FALSE(Prefs::store().entry("JoyStickValX"));
    EXPECT_EQ(walker->transform().position(), glm::vec3(0));
}

}  // namespace
