// The bus's input: the pedal table, the phone and desktop paths, drag, the
// stunt-finish override, and the steering wheel.
#include <gtest/gtest.h>

#include "level/GameplayScript.h"

#include "level/SteeringWheel.h"
#include "level/VehicleStandardInput.h"
#include "objectives/StuntFinalPosition.h"
#include "platform/core/Engine.h"
#include "platform/files/Platform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// Five arguments for pedals(), then the two results expected. With `continuous` the speed decides
// whether a pedal drives or brakes; without it both values pass straight through, unless `control`
// turns the reverse pedal into negative throttle and drops the brake.
struct PedalCase {
    float forward, reverse, speed;
    bool continuous, control;
    float throttle, brake;
};
class PedalTest : public testing::TestWithParam<PedalCase> {};
TEST_P(PedalTest, ThrottleAndBrakeFromPedalsAndSpeed) {
    const PedalCase& c = GetParam();
    auto p = VehicleStandardInput::pedals(c.forward, c.reverse, c.speed, c.continuous, c.control);
    EXPECT_FLOAT_EQ(p.throttle, c.throttle);
    EXPECT_FLOAT_EQ(p.brake, c.brake);
}
// The forward pedal brakes at a speed of -2 but drives at -0.05, so a slight backward creep counts
// as standing still.
INSTANTIATE_TEST_SUITE_P(
    Table, PedalTest,
    testing::Values(PedalCase{1, 0, 5, true, false, 1, 0},      // moving forward, accelerate
                    PedalCase{0, 1, 5, true, false, 0, 1},      // moving forward, brake
                    PedalCase{0, 1, 0, true, false, -1, 0},     // standing: reverse drives backwards
                    PedalCase{1, 0, -2, true, false, 0, 1},     // rolling back: stop first
                    PedalCase{1, 0, -0.05f, true, false, 1, 0}, // nearly still: go
                    PedalCase{0, 0, 0.05f, true, false, 0, 0},  // released
                    PedalCase{0, 0, 3, true, false, 0, 0},
                    PedalCase{0.5f, 0.2f, 0, false, false, 0.5f, 0.2f},  // plain pedals
                    PedalCase{0.5f, 0.2f, 0, false, true, -0.2f, 0}));   // Control held: reverse

// A bus-like body with a real vehicle controller, flat ground under it.
struct BusWorld {
    testsupport::TestWorld world;
    Object* bus;
    VehicleStandardInput* input;
    engine::VehicleController* vehicle;
    BusWorld() {
        Object* ground = Object::create("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at height 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({200, 1, 200});
        bus = world.scenes().instantiatePrefab("prefabs/bus.json");
        // The prefab brings the vehicle controller; the input is added here so that the tests can
        // hold on to it.
        input = bus->addComponent<VehicleStandardInput>();
        vehicle = bus->component<engine::VehicleController>();
    }
};

TEST(DrivingInput, PhoneReversePedalDrivesBackwardsWithDragUntilReleased) {
    // The platform kind is global and outlives this world, so the last line of the test sets it
    // back to desktop.
    engine::Platform::setKind(engine::PlatformKind::Phone);
    BusWorld w;
    ASSERT_TRUE(w.vehicle);
    // Half a second for the bus to settle on the ground.
    w.world.frames(10, 0.05);
    w.input->SetRaceInput(-1);
    // The drag changes within the call, before any frame; the throttle follows in the next one.
    EXPECT_FLOAT_EQ(w.bus->component<engine::RigidBody>()->drag, 1.2f);
    w.world.frames(1, 0.02);
    EXPECT_FLOAT_EQ(w.vehicle->throttle(), -1.f);
    w.world.frames(60, 0.05);
    EXPECT_LT(w.vehicle->forwardSpeed(), -0.5f);
    // The stored speed keeps its sign and is negative in reverse. The tolerance leaves room for it
    // to lag the body a little.
    EXPECT_NEAR(engine::Prefs::getFloat("BusSpeed"), w.vehicle->forwardSpeed(), 0.5f);
    w.input->SetRaceInput(0);
    EXPECT_FLOAT_EQ(w.bus->component<engine::RigidBody>()->drag, 0.f);
    EXPECT_EQ(w.world.lines().back(), "0");
    engine::Platform::setKind(engine::PlatformKind::Desktop);
}

TEST(DrivingInput, DesktopKeyboardAxisWinsOverTheOnScreenValue) {
    BusWorld w;
    w.world.frames(2, 0.05);
    w.input->SetSteerInput(0.5f);
    w.world.frames(1, 0.02);
    EXPECT_FLOAT_EQ(w.vehicle->steering(), 0.5f);
    engine::Input::current().setAxisOverride("Horizontal", -1.f);
    w.world.frames(1, 0.02);
    EXPECT_FLOAT_EQ(w.vehicle->steering(), -1.f);
    // Removes the override, which gives the axis back to the real keys.
    engine::Input::current().setAxisOverride("Horizontal", std::nullopt);
}

TEST(DrivingInput, StuntFinishForcesFullLeftLockAndHandbrake) {
    BusWorld w;
    w.world.frames(1, 0.02);  // the input starts at 0
    // The player asks for full right, the opposite of what the finish forces, so the two cannot be
    // confused.
    w.input->SetSteerInput(1);
    StuntFinalPosition::isOver = true;
    w.world.frames(2, 0.02);
    EXPECT_FLOAT_EQ(w.vehicle->steering(), -1.f);
    EXPECT_FLOAT_EQ(w.vehicle->handbrake(), 1.f);
    StuntFinalPosition::isOver = false;
    w.world.frames(2, 0.02);
    // The forced lock did not overwrite the player's value: once the flag is cleared, the full
    // right set earlier applies again.
    EXPECT_FLOAT_EQ(w.vehicle->steering(), 1.f);
}

TEST(DrivingInput, OnceTheLevelHasEndedNeitherKeysNorControlsDrive) {
    BusWorld w;
    w.world.frames(2, 0.05);
    engine::Input::current().setAxisOverride("Vertical", 1.f);
    w.world.frames(100, 0.02);
    // The bus must be moving by now, or coming to rest below would prove nothing.
    ASSERT_GT(w.vehicle->forwardSpeed(), 3.f);
    GameplayScript::isGameComplete = true;
    // Both sources now ask to drive: the key axis is still held at 1 and the on-screen values are
    // set as well.
    w.input->SetRaceInput(1);
    w.input->SetSteerInput(1);
    w.world.frames(150, 0.02);
    EXPECT_FLOAT_EQ(w.vehicle->throttle(), 0.f);
    EXPECT_FLOAT_EQ(w.vehicle->steering(), 0.f);
    EXPECT_NEAR(w.vehicle->forwardSpeed(), 0.f, 0.2f);
    engine::Input::current().setAxisOverride("Vertical", std::nullopt);
    // A static flag, so left set it would stop the bus in later tests too.
    GameplayScript::isGameComplete = false;
}

TEST(DrivingInput, ResetKeyResetsAtTheNextStep) {
    BusWorld w;
    w.world.frames(5, 0.05);
    // Rolled by 60 degrees, the bus's up vector has a height of cos 60 = 0.5; the check at the end
    // asks for more than 0.99, within about 8 degrees of upright.
    w.bus->transform().setEulerAngles({0, 0, 60});
    engine::Input::current().scripted().press("Return");
    w.world.frames(1, 0.02);
    engine::Input::current().scripted().release("Return");
    // The key only asks for the reset, which happens at a physics step, so a few more frames make
    // sure that one runs.
    w.world.frames(3, 0.02);
    glm::vec3 up = w.bus->transform().up();
    EXPECT_GT(up.y, 0.99f);
}

// --- the steering wheel -------------------------------------------------------------------

struct WheelWorld {
    testsupport::TestWorld world;
    SteeringWheel* wheel;
    VehicleStandardInput* input;
    WheelWorld() {
        Object* canvas = Object::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        Object* image = Object::create("Wheel", canvas);
        auto* rect = image->addComponent<engine::UiRect>();
        rect->size = {200, 200};  // centred on the 1280 x 720 screen: centre (640, 360)
        auto* graphic = image->addComponent<engine::Image>();
        Object* bus = Object::create("Bus");
        input = bus->addComponent<VehicleStandardInput>();
        wheel = Object::create("WheelControl")->addComponent<SteeringWheel>();
        wheel->UI_Element = graphic;
        wheel->InputController = bus;
        // A drag of 90 degrees is therefore half of the full lock. At the release speed of 360
        // degrees a second, it takes 0.25 s to spring back.
        wheel->maximumSteeringAngle = 180;
        wheel->wheelReleasedSpeed = 360;
        // One frame lets the wheel work out its centre, which pressing and dragging measure their
        // angles from.
        world.frames(1, 0.01);
    }
};

TEST(SteeringWheel, CentreFromTheRectangleCorners) {
    WheelWorld w;
    // The corners lie at 540 and 740 across and at 260 and 460 up, so the centre is halfway: 640
    // and 360.
    EXPECT_NEAR(w.wheel->centerPoint.x, 640, 0.01);
    EXPECT_NEAR(w.wheel->centerPoint.y, 360, 0.01);
}

TEST(SteeringWheel, DraggedNinetyDegreesRightSendsAHalfAndSpringsBack) {
    WheelWorld w;
    w.wheel->pressed({640, 460});  // straight up: 0°
    w.wheel->dragged({740, 360});  // to the right: 90°
    // The angle changes during the drag itself, but the bus gets its steering value in a frame: 90
    // / 180 = 0.5.
    w.world.frames(1, 0.01);
    EXPECT_FLOAT_EQ(w.wheel->wheelAngle, 90);
    EXPECT_FLOAT_EQ(w.input->MySteerInput, 0.5f);
    w.wheel->released({740, 360});
    EXPECT_FALSE(w.wheel->wheelBeingHeld);
    float last = w.input->MySteerInput;
    // Each frame takes back 360 * 0.05 = 18 degrees, so five frames bring 90 exactly to 0. The
    // value must not rise on the way.
    for (int i = 0; i < 5; ++i) {
        w.world.frames(1, 0.05);
        EXPECT_LE(w.input->MySteerInput, last);
        last = w.input->MySteerInput;
    }
    EXPECT_FLOAT_EQ(w.wheel->wheelAngle, 0);
    EXPECT_FLOAT_EQ(w.input->MySteerInput, 0);
}

TEST(SteeringWheel, LeftOfTheCentreTurnsTheOtherWayAndClamps) {
    WheelWorld w;
    w.wheel->pressed({640, 460});
    w.wheel->dragged({540, 360});  // 90° on the left
    EXPECT_FLOAT_EQ(w.wheel->wheelAngle, -90);
    w.wheel->dragged({640, 260});  // a further 90°: -180
    // Pressing again without a release only moves the reference direction back to straight up; the
    // wheel keeps its -180.
    w.wheel->pressed({640, 460});
    // Another 90 degrees to the left would make -270, which is held at the maximum of 180 on that
    // side.
    w.wheel->dragged({540, 360});  // would go past -180
    EXPECT_FLOAT_EQ(w.wheel->wheelAngle, -180);
}

TEST(SteeringWheel, MovesWithinTwentyPixelsOfTheCentreDoNotTurnIt) {
    WheelWorld w;
    w.wheel->pressed({640, 460});
    // 15 pixels to the right of the centre: the direction is remembered, but the wheel does not
    // turn.
    w.wheel->dragged({655, 360});
    EXPECT_FLOAT_EQ(w.wheel->wheelAngle, 0);
    // At 100 pixels the move counts, yet the direction is the same as the one remembered, so the
    // difference added is 0.
    w.wheel->dragged({740, 360});  // from the last angle (90°, taken inside the dead zone)
    EXPECT_FLOAT_EQ(w.wheel->wheelAngle, 0);
}

TEST(SteeringWheel, RotatesItsRectangleClockwiseForAPositiveAngle) {
    WheelWorld w;
    w.wheel->pressed({640, 460});
    w.wheel->dragged({740, 360});
    w.world.frames(1, 0.01);
    glm::vec3 euler = w.wheel->rectT->transform().localEulerAngles();
    // Euler angles are read back between 0 and 360, so the clockwise turn of -90 appears as 270.
    EXPECT_NEAR(euler.z, 270, 0.01);  // -90 degrees
}

}  // namespace
