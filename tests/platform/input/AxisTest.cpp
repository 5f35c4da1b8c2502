// The key-driven axes through the scripted source: how they ramp toward a
// pressed key, hold, fall back on release, snap on the opposite key, and
// what the gamepad mapping feeds into them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/input/GamepadMapping.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "support/TestWorld.h"

using engine::GamepadButton;
using engine::GamepadState;
using engine::Input;

namespace {

// A stretch of frames with a fixed set of keys. The set is the full state and not a change, so a
// key left out of the next segment is released there.
struct Segment {
    std::set<std::string> held;  // keys held during the segment
    int frames;                  // of 0.1 s each
};

struct RampCase {
    const char* name;
    const char* axis;
    std::vector<Segment> segments;
    // The axis value after the last segment. Horizontal moves 0.3 per 0.1 s frame: two frames of
    // Right give 0.6, and a full 1 followed by two free frames gives 1 - 0.6 = 0.4. With the
    // opposite key the value first jumps from 1 to 0, so one frame of Left ends at -0.3 and not at
    // 0.7.
    float expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }
};

class AxisRampTest : public testing::TestWithParam<RampCase> {};

// Turns the key sets into press and release calls by comparing each segment with the one before.
// Going from {Right} to {Right, Left} only presses Left, and an empty set releases whatever was
// down.
TEST_P(AxisRampTest, ValueAfterTheKeySequence) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    std::set<std::string> held;
    for (const Segment& s : GetParam().segments) {
        // Releases and presses are both sent before the segment's first frame, so a change of keys
        // takes effect within one frame, with no idle frame between them.
        for (const std::string& k : held) {
            if (!s.held.count(k)) {
                ASSERT_TRUE(input.scripted().release(k));
            }
        }
        for (const std::string& k : s.held) {
            if (!held.count(k)) {
                ASSERT_TRUE(input.scripted().press(k));
            }
        }
        held = s.held;
        world.frames(s.frames, 0.1);
    }
    // The value is built up from repeated float steps, so it is compared with a tolerance.
    EXPECT_NEAR(input.axis(GetParam().axis), GetParam().expected, 1e-4);
}

// Horizontal and Vertical move 3 units/s toward the keys and 3 back; Jump switches at once.
INSTANTIATE_TEST_SUITE_P(
    Keys, AxisRampTest,
    testing::Values(
        RampCase{"PressRampsUp", "Horizontal", {{{"Right"}, 2}}, 0.6f},
        RampCase{"HoldStopsAtOne", "Horizontal", {{{"Right"}, 10}}, 1.f},
        RampCase{"LeftGoesNegative", "Horizontal", {{{"Left"}, 1}}, -0.3f},
        RampCase{"ReleaseFallsBack", "Horizontal", {{{"Right"}, 10}, {{}, 2}}, 0.4f},
        RampCase{"ReleaseEndsAtZero", "Horizontal", {{{"Right"}, 10}, {{}, 10}}, 0.f},
        RampCase{
            "OppositeKeySnapsThroughZero", "Horizontal", {{{"Right"}, 10}, {{"Left"}, 1}}, -0.3f},
        RampCase{"BothKeysCancel", "Horizontal", {{{"Right"}, 10}, {{"Right", "Left"}, 2}}, 0.4f},
        RampCase{"LettersDriveToo", "Horizontal", {{{"A"}, 2}}, -0.6f},
        RampCase{"VerticalByUp", "Vertical", {{{"Up"}, 1}}, 0.3f},
        RampCase{"VerticalByS", "Vertical", {{{"S"}, 5}}, -1.f},
        RampCase{"ArrowAndLetterTogether", "Vertical", {{{"Up", "W"}, 1}}, 0.3f},
        RampCase{"JumpIsImmediate", "Jump", {{{"Space"}, 1}}, 1.f},
        RampCase{"JumpReleasesImmediately", "Jump", {{{"Space"}, 3}, {{}, 1}}, 0.f}),
    [](const testing::TestParamInfo<RampCase>& info) { return info.param.name; });

// The raw axis reads the full -1 as soon as Left is down, while the smoothed one has covered just
// 0.3 after one frame of 0.1 s.
TEST(AxisTest, RawAxisIgnoresTheRampAndFocusLossLetsGo) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    input.scripted().press("Left");
    world.frames(1, 0.1);
    EXPECT_FLOAT_EQ(input.axisRaw("Horizontal"), -1);
    EXPECT_NEAR(input.axis("Horizontal"), -0.3, 1e-5);
    // The axis stands at -0.3 and falls back 0.3 in a frame, so one frame brings it to 0. The key
    // reports an ordinary release in that same frame.
    input.queue(engine::InputEvent::releaseAll());
    world.frames(1, 0.1);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
    EXPECT_FALSE(input.keyHeld("Left"));
    EXPECT_TRUE(input.keyUp("Left"));
}

TEST(AxisTest, UnknownNamesReadNeutralWithOneErrorLine) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    EXPECT_EQ(input.axis("Steer"), 0);
    EXPECT_EQ(input.axis("Steer"), 0);
    EXPECT_FALSE(input.keyDown("NoSuchKey"));
    EXPECT_FALSE(input.scripted().press("NoSuchKey"));
    // Four calls give two lines: the repeated "Steer" is silent, and "NoSuchKey" is reported once
    // although both keyDown and press met it. The whole list is compared, so an extra error from
    // elsewhere would fail the test too.
    EXPECT_EQ(world.errors(), (std::vector<std::string>{"input: unknown axis \"Steer\"",
                                                        "input: unknown key \"NoSuchKey\""}));
}

// --- gamepads ------------------------------------------------------------------------------

struct PadCase {
    const char* name;
    GamepadState pad;
    // Expected after a single frame. Pad input is not ramped: a full stick or a D-pad button reads
    // 1 or -1 at once, where an arrow key would have reached only 0.3.
    float horizontal, vertical, jump;
    friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }
};

// Builds a pad state from the left stick, the triggers and a list of held buttons; whatever it
// does not set keeps the default of GamepadState.
GamepadState pad(float lx, float ly, float lt, float rt, std::vector<GamepadButton> held = {}) {
    GamepadState s;
    s.leftX = lx;
    s.leftY = ly;
    s.leftTrigger = lt;
    s.rightTrigger = rt;
    for (GamepadButton b : held) s.setHeld(b, true);
    return s;
}

class GamepadAxisTest : public testing::TestWithParam<PadCase> {};

TEST_P(GamepadAxisTest, PadStateFeedsTheAxes) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    input.setGamepad(0, GetParam().pad);
    world.frames(1, 0.1);
    // Past the dead zone the stick is rescaled, so 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The
    // stick at (0.15, -0.1) has a length of about 0.18, below 0.2, and reads 0 on both axes.
    EXPECT_NEAR(input.axis("Horizontal"), GetParam().horizontal, 1e-4);
    // The left trigger counts as negative, so 0.5 reads -0.5. A stick at (0.1, 0.1) has a length
    // of about 0.14 and adds nothing, which leaves the right trigger's 0.8 as it is.
    EXPECT_NEAR(input.axis("Vertical"), GetParam().vertical, 1e-4);
    EXPECT_NEAR(input.axis("Jump"), GetParam().jump, 1e-4);
}

// The stick has a 0.2 radial dead zone and is rescaled past it; pushing it
// away (SDL's negative y) is forward; right trigger forward, left back.
INSTANTIATE_TEST_SUITE_P(
    Mapping, GamepadAxisTest,
    testing::Values(PadCase{"CentredStickReadsZero", pad(0.15f, -0.1f, 0, 0), 0, 0, 0},
                    PadCase{"StickRightPastDeadZone", pad(0.6f, 0, 0, 0), 0.5f, 0, 0},
                    PadCase{"StickFullLeft", pad(-1, 0, 0, 0), -1, 0, 0},
                    PadCase{"StickAwayIsForward", pad(0, -1, 0, 0), 0, 1, 0},
                    PadCase{"RightTriggerAccelerates", pad(0, 0, 0, 1), 0, 1, 0},
                    PadCase{"LeftTriggerBrakes", pad(0, 0, 0.5f, 0), 0, -0.5f, 0},
                    PadCase{"TriggersBeatARestingStick", pad(0.1f, 0.1f, 0, 0.8f), 0, 0.8f, 0},
                    PadCase{"DpadLeftAndUp",
                            pad(0, 0, 0, 0, {GamepadButton::DpadLeft, GamepadButton::DpadUp}), -1,
                            1, 0},
                    PadCase{"XHoldsJump", pad(0, 0, 0, 0, {GamepadButton::X}), 0, 0, 1}),
    [](const testing::TestParamInfo<PadCase>& info) { return info.param.name; });

// Uses pad index 1, which shows that the button mapping is not tied to the first pad.
TEST(GamepadTest, ButtonsStandInForReturnEscapePAndN) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    input.setGamepad(1, pad(0, 0, 0, 0,
                            {GamepadButton::A, GamepadButton::B, GamepadButton::Start,
                             GamepadButton::LeftStick}));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyDown(engine::Keys::Return));
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyDown("P"));
    EXPECT_TRUE(input.keyDown("N"));  // the nitro button's key
    // The pad state stays in force until it is replaced, so a second frame without a new
    // setGamepad reads the button as held and no longer as going down.
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyHeld(engine::Keys::Return));
    EXPECT_FALSE(input.keyDown(engine::Keys::Return));
    // Each call replaces the whole state, so a pad with no buttons listed releases the ones that
    // were down.
    input.setGamepad(1, pad(0, 0, 0, 0));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyUp(engine::Keys::Return));
    EXPECT_FALSE(input.keyHeld(engine::Keys::Escape));
}

TEST(GamepadTest, DpadStandsInForTheArrowKeys) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    input.setGamepad(0, pad(0, 0, 0, 0, {GamepadButton::DpadUp, GamepadButton::DpadLeft}));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyDown(engine::Keys::Up));
    EXPECT_TRUE(input.keyDown(engine::Keys::Left));
    EXPECT_FALSE(input.keyHeld(engine::Keys::Down));
    EXPECT_FALSE(input.keyHeld(engine::Keys::Right));
    // One call swaps both directions: Up is missing from the new state and comes up, while Down
    // and Right go down in the same frame.
    input.setGamepad(0, pad(0, 0, 0, 0, {GamepadButton::DpadDown, GamepadButton::DpadRight}));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyUp(engine::Keys::Up));
    EXPECT_TRUE(input.keyDown(engine::Keys::Down));
    EXPECT_TRUE(input.keyDown(engine::Keys::Right));
}

// The larger magnitude wins, whatever its sign: the pad's 0.5 beats the key's -0.3 at first and
// loses once the key has ramped further.
TEST(GamepadTest, StrongerOfKeyboardAndPadWinsAndUnpluggingClears) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    input.setGamepad(0, pad(0.6f, 0, 0, 0));
    input.scripted().press("Left");
    world.frames(1, 0.1);
    EXPECT_NEAR(input.axis("Horizontal"), 0.5, 1e-4);  // the pad; the key has only ramped to -0.3
    // Three more frames would take the key from -0.3 to -1.2, which is held at -1 and now
    // outweighs the pad's 0.5.
    world.frames(3, 0.1);
    EXPECT_NEAR(input.axis("Horizontal"), -1, 1e-4);  // the key, fully ramped
    input.scripted().release("Left");
    input.removeGamepad(0);
    // The fall from -1 at 0.3 per frame needs four frames, so ten leave room. The exact comparison
    // demands that the ramp stops on 0 and does not swing around it.
    world.frames(10, 0.1);
    EXPECT_EQ(input.axis("Horizontal"), 0);
}

// A scripted value replaces the other sources and does not compete by strength: -0.25 stands
// although the trigger alone would give 1.
TEST(GamepadTest, ScriptedAxisOverridesKeysAndPads) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    input.setGamepad(0, pad(0, 0, 0, 1));
    ASSERT_TRUE(input.scripted().setAxis("Vertical", -0.25f));
    world.frames(1, 0.1);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.25f);
    // Clearing hands the axis back to the pad, whose trigger is still held, so it reads 1 again
    // without a new pad state.
    input.scripted().clearAxis("Vertical");
    world.frames(1, 0.1);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
    EXPECT_FALSE(input.scripted().setAxis("Sideways", 1));
}

}  // namespace
