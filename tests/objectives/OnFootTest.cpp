// Leaving the bus and walking: the exit and enter buttons for each kind of
// bus, the enter button near the bus only, the fine dialog halting a walk
// pushed by a held key, walls stopping the walker, and the fine's endings
// with and without the dance.
#include <gtest/gtest.h>

#include <algorithm>

#include "CourseFixture.h"
#include "level/WalkingCharacter.h"
#include "objectives/ExitCarScript.h"
#include "objectives/PlayerSitInCar.h"
#include "objectives/TrafficStop.h"
#include "platform/audio/AudioSource.h"
#include "platform/files/Platform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"

namespace {

// Loads the on-foot course with the chosen bus as a desktop game and runs it until play has
// started. The tests then call the exit, enter and dialog handlers directly, step the world at
// 0.02 s a step, and read the result from object visibility, the camera and the log.
struct OnFoot : CourseFixture {
    explicit OnFoot(int bus = 1) : CourseFixture(bus, "objectives/OnFootCourse.json") {
        engine::Platform::setKind(engine::PlatformKind::Desktop);
        steps(30);  // the briefing starts play
    }
    ExitCarScript& exit() const { return *at("/OnFoot")->component<ExitCarScript>(); }
    // The enter script sits on the walker itself and is fetched even while the walker is hidden.
    PlayerSitInCar& sit() const { return *walker()->component<PlayerSitInCar>(); }
    engine::Object* walker() const { return at("/Walker"); }
    engine::FollowCamera& camera() const { return *at("/MainCamera")->component<engine::FollowCamera>(); }
    bool shown(const std::string& path) const { return at(path)->activeInHierarchy(); }
    long logged(const std::string& text) const {
        auto lines = world.lines();
        return std::count(lines.begin(), lines.end(), text);
    }
    static float stickX() { return engine::Prefs::getFloat(PrefKeys::JoyStickValX); }
};

TEST(OnFoot, LeavingAndBoardingForEachKindOfBus) {
    struct Case {
        int bus;
        // False means the button handlers neither place the walker nor give the camera back; both
        // then happen one frame later.
        bool placedAndFollowed;  // buses 1 to 4 have exit points and camera pivots
    };
    for (Case c : {Case{1, true}, Case{2, true}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.bus);
        OnFoot f(c.bus);
        ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
        engine::Object* bus = f.bus(c.bus);
        ASSERT_TRUE(bus->activeInHierarchy());
        engine::Object* busPivot = bus->childNamed("CameraTarget");
        // Given explicitly, so that the checks after boarding compare against a known pivot.
        f.camera().setTarget(busPivot);
        EXPECT_TRUE(f.shown("/HUD/Pedal"));

        f.exit().ExitCarClicked();
        EXPECT_EQ(f.logged("Exit Car button Clicked"), 1);
        EXPECT_TRUE(f.shown("/Walker"));
        EXPECT_TRUE(f.shown("/HUD/Joystick"));
        EXPECT_FALSE(f.shown("/HUD/ExitButton"));
        EXPECT_FALSE(f.shown("/HUD/Meter"));
        EXPECT_FALSE(f.shown("/HUD/Pedal"));
        EXPECT_EQ(f.camera().target.get(), f.at("/Walker/CameraPivot"));
        EXPECT_FALSE(f.camera().followVelocity);
        // Leaving freezes all four of these buses, whichever one is being driven; boarding
        // releases all four again.
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(f.bus(n)->component<engine::RigidBody>()->isKinematic) << n;
        // Read before any step, to show what the click alone did. After one step the walker must
        // be at the exit point for every bus, bus 5 included.
        glm::vec3 placed = f.walker()->transform().position();
        if (c.placedAndFollowed)
            EXPECT_EQ(placed, bus->childNamed("ExitPoint")->transform().position());
        else
            EXPECT_EQ(placed, glm::vec3(-30, 0, 0)) << "bus 5 has no exit point: the walker stays";
        // The click changes the target at once, but the camera's walking distances are checked
        // only after a frame has run.
        f.steps(1);
        EXPECT_EQ(f.camera().distance, 5.f) << "the walking distance on foot";
        EXPECT_EQ(f.camera().lookHeight, 0.3f);
        // OnFootBusHold covers the buses beyond four in the next frame.
        EXPECT_TRUE(bus->component<engine::RigidBody>()->isKinematic);
        EXPECT_EQ(f.walker()->transform().position(), bus->childNamed("ExitPoint")->transform().position());

        f.sit().EnterButtonClicked();
        EXPECT_FALSE(f.shown("/Walker"));
        EXPECT_FALSE(f.shown("/HUD/Joystick"));
        EXPECT_TRUE(f.shown("/HUD/ExitButton"));
        EXPECT_TRUE(f.shown("/HUD/Meter"));
        EXPECT_TRUE(f.shown("/HUD/Pedal"));
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(f.bus(n)->component<engine::RigidBody>()->isKinematic) << n;
        if (c.placedAndFollowed) {
            EXPECT_EQ(f.camera().target.get(), busPivot);
            EXPECT_TRUE(f.camera().followVelocity);
        } else {
            EXPECT_EQ(f.camera().target.get(), f.at("/Walker/CameraPivot")) << "bus 5: the camera keeps its target";
            EXPECT_FALSE(f.camera().followVelocity);
            // For bus 5 the click leaves the camera on the walker's pivot, so the bus's own pivot
            // returns only with this frame.
            f.steps(1);
            EXPECT_EQ(f.camera().target.get(), busPivot) << "until OnFootBusHold gives it back";
            EXPECT_TRUE(f.camera().followVelocity);
        }
        EXPECT_FALSE(bus->component<engine::RigidBody>()->isKinematic);
        // The distances go from the walking values, 5 and 0.3, back to the driving ones, 10 and
        // 1.5, within these frames.
        f.steps(2);
        EXPECT_EQ(f.camera().distance, 10.f) << "the bus's distance again";
        EXPECT_EQ(f.camera().height, 4.f);
        EXPECT_EQ(f.camera().lookHeight, 1.5f);
        EXPECT_TRUE(f.camera().followVelocity);
    }
}

TEST(OnFoot, TheWalkerTakesTheWayTheCameraLookedSoTheViewDoesNotSwing) {
    OnFoot f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    engine::Object* bus = f.bus(1);
    bus->transform().setPose({0, 0.3f, 0}, engine::Transform::eulerToQuat({0, 90, 0}));  // heading +x
    // Puts the camera behind the turned bus at once. The walker takes its heading from the
    // camera's view, so a camera still catching up would give it another direction.
    f.camera().snap();
    f.exit().ExitCarClicked();
    f.steps(1);
    glm::vec3 heading = f.walker()->transform().forward();
    EXPECT_NEAR(heading.x, 1, 1e-3);
    EXPECT_NEAR(heading.z, 0, 1e-3);
}

TEST(OnFoot, EnterButtonOnlyNearTheBus) {
    OnFoot f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    f.exit().ExitCarClicked();
    // The trigger volume needs a few physics steps after a move before the button follows, here
    // and after each move below.
    f.steps(3);
    EXPECT_TRUE(f.shown("/HUD/EnterButton")) << "set down beside the bus";
    // At least one, since the line may be logged again while the walker stays in the volume.
    EXPECT_GE(f.logged("here"), 1);
    f.walker()->transform().setPosition({-20, 0, 40});
    f.steps(3);
    EXPECT_FALSE(f.shown("/HUD/EnterButton"));
    // Any collider staying in the volume keeps it offered, tagged or not.
    f.walker()->transform().setPosition({20.5f, 0, 10});  // touching the wall
    f.steps(3);
    EXPECT_TRUE(f.shown("/HUD/EnterButton"));
}

TEST(OnFoot, KeysWalkThroughTheJoystickAndTheFineDialogStopsThem) {
    OnFoot f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    f.exit().ExitCarClicked();
    // Face the walker along +z with the camera behind it, so "Up" walks +z.
    f.at("/MainCamera")->transform().setPose({2.4f, 3, -10}, glm::quat(1, 0, 0, 0));
    // Without a target the camera keeps the pose set above; if it followed the walker, the meaning
    // of "Up" could change on the way.
    f.camera().setTarget(nullptr);
    glm::vec3 start = f.walker()->transform().position();
    engine::Input::current().scripted().press("Up");
    f.steps(25);
    glm::vec3 walked = f.walker()->transform().position();
    EXPECT_GT(walked.z, start.z + 0.5f) << "the key pushes the joystick's values";
    // Three more seconds with the key held, enough to reach the fine point and open its dialog.
    f.steps(150);
    EXPECT_GT(f.logged("joystick false"), 0) << "the walker reached the fine point at z = 12";
    EXPECT_TRUE(f.shown("/HUD/FineDialog"));
    EXPECT_FALSE(f.shown("/HUD/Joystick"));
    // The key is still held: the hidden joystick writes nothing, the walker stands.
    glm::vec3 halted = f.walker()->transform().position();
    // A full second with the key still down. The position is compared exactly, so even a small
    // drift fails.
    f.steps(50);
    EXPECT_EQ(f.walker()->transform().position(), halted);
    EXPECT_EQ(engine::Prefs::getFloat(PrefKeys::JoyStickValY), 0.f);
    EXPECT_EQ(f.logged("joystick false"), 1) << "the dialog does not reopen while shown";
    // Lets go of the key so that it does not stay pressed in the scripted input.
    engine::Input::current().scripted().release("Up");
}

TEST(OnFoot, WallsStopTheWalker) {
    OnFoot f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    f.exit().ExitCarClicked();
    f.walker()->transform().setPosition({17, 0, 10});  // 3 m left of the wall at x = 20
    f.camera().setTarget(nullptr);
    f.at("/MainCamera")->transform().setPose({17, 3, 0}, glm::quat(1, 0, 0, 0));
    // Written straight into the stored stick value: full right, which is +x for a camera looking
    // along +z. The joystick is hidden next because, while shown, it would write its own values
    // over this one.
    engine::Prefs::setFloat(PrefKeys::JoyStickValX, 1);
    f.at("/HUD/Joystick")->setActive(false);  // the values stay as stored
    f.steps(100);
    float x = f.walker()->transform().position().x;
    // Shows that the walker moved at least 1.5 m and did not simply stand still, which would also
    // satisfy the upper bound.
    EXPECT_GT(x, 18.5f);
    // The wall's near face is at 20 - 0.5 = 19.5 and the body must stop its own radius before it,
    // with 0.01 to spare. A radius of 0.3, for example, would allow x up to 19.21.
    EXPECT_LT(x, 20 - 0.5f - f.walker()->component<WalkingCharacter>()->bodyRadius + 0.01f);
}

TEST(OnFoot, FineEndsWithOrWithoutTheDance) {
    struct Case {
        bool dance;
        // Counted from the click on Yes or No, not from the fine's OK a second earlier.
        double completesAfter;  // seconds after the click
    };
    for (Case c : {Case{true, 18}, Case{false, 2}}) {
        SCOPED_TRACE(c.dance);
        OnFoot f;
        ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
        f.exit().ExitCarClicked();
        f.walker()->transform().setPosition({2.4f, 0, 12});
        f.steps(2);
        ASSERT_TRUE(f.shown("/HUD/FineDialog"));
        f.exit().OkButtonclicked();
        EXPECT_FALSE(f.shown("/HUD/FineDialog"));
        EXPECT_FALSE(f.at("/FinePoint/Path")->activeSelf());
        EXPECT_TRUE(f.shown("/FinePoint/Driver"));
        EXPECT_FALSE(f.at("/GPSound")->component<engine::AudioSource>()->enabled());
        // 49 steps are 0.98 s and two more make 1.02 s, which brackets the one-second delay; the
        // same pair is used again after the answer.
        f.steps(49);
        EXPECT_FALSE(f.shown("/HUD/DanceDialog"));
        f.steps(2);
        ASSERT_TRUE(f.shown("/HUD/DanceDialog")) << "1 s after OK";
        if (c.dance)
            f.exit().DanceDialogYesButtonClicked();
        else
            f.exit().DanceDialogNoButtonClicked();
        EXPECT_FALSE(f.shown("/HUD/DanceDialog"));
        f.steps(49);
        EXPECT_FALSE(f.shown("/FakePoliceMan"));
        f.steps(2);
        EXPECT_EQ(f.shown("/FakePoliceMan"), c.dance) << "the dance starts 1 s after Yes";
        if (c.dance) {
            EXPECT_FALSE(f.shown("/Walker/PlayerModel"));
            EXPECT_TRUE(f.at("/Harry") != nullptr) << "Harry stays where he stood";
            EXPECT_TRUE(f.at("/DanceSound")->component<engine::AudioSource>()->enabled());
        }
        // Subtracts the 51 steps already run since the answer and stops two short of the due step.
        // With the dance that is 900 - 53 = 847, so the check falls at 17.96 s and the four steps
        // after it reach 18.04 s; without it, 100 - 53 = 47 gives 1.96 s and 2.04 s.
        int before = static_cast<int>(c.completesAfter * 50) - 51 - 2;
        f.steps(before);
        EXPECT_EQ(f.logged("1x"), 0);
        EXPECT_FALSE(GameplayScript::isGameComplete);
        f.steps(4);
        EXPECT_EQ(f.logged("1x"), 1);
        EXPECT_TRUE(GameplayScript::isGameComplete);
    }
}

}  // namespace

namespace {

// Covers the button that stops a car in traffic: one click must show the car's parking path and
// also take the player out of the bus.
TEST(OnFoot, StopCarButtonPullsTheCarOverAndTakesThePlayerOut) {
    OnFoot f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    ASSERT_TRUE(f.shown("/HUD/StopCarButton")) << "the car ahead halted for the bus";
    engine::Object* car = f.at("/Traffic/Car");
    // Reads the path's own flag, so the result does not depend on whether its parents are shown.
    EXPECT_FALSE(car->childNamed("parking pathParent")->child(0)->activeSelf());
    car->component<TrafficStop>()->StopCarClicked();
    EXPECT_TRUE(car->childNamed("parking pathParent")->child(0)->activeSelf());
    EXPECT_FALSE(f.shown("/HUD/StopCarButton"));
    EXPECT_TRUE(f.shown("/Walker"));
    EXPECT_TRUE(f.shown("/HUD/Joystick"));
    EXPECT_TRUE(f.bus(1)->component<engine::RigidBody>()->isKinematic);
    // The test never presses the exit button, so this line shows that stopping the car goes
    // through the same exit handler, and just once.
    EXPECT_EQ(f.logged("Exit Car button Clicked"), 1);
    EXPECT_EQ(f.logged("Working"), 1);
    EXPECT_TRUE(f.world.errors().empty()) << testing::PrintToString(f.world.errors());
}

}  // namespace
