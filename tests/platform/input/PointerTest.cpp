// Keys, the primary pointer and touches across frames: what "went down",
// "held" and "came up" read in each frame, and the pointer's movement.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "support/TestWorld.h"

using engine::Input;
using engine::TouchPhase;

namespace {

class PointerTest : public testing::Test {
  protected:
    testsupport::TestWorld world;
    // Bound from world while the fixture is built, so world must stay declared above it.
    Input& input = *world.engine().system<Input>();
    // The tests send input first, then run a frame, then read; the down and up answers describe
    // just the frame that ran last.
    void frame() { world.frames(1, 1.0 / 60); }
};

TEST_F(PointerTest, KeyDownIsOneFrameHeldLastsUntilRelease) {
    input.scripted().press("Return");
    frame();
    EXPECT_TRUE(input.keyDown("Return"));
    EXPECT_TRUE(input.keyHeld("Return"));
    frame();
    EXPECT_FALSE(input.keyDown("Return"));
    EXPECT_TRUE(input.keyHeld("Return"));
    input.scripted().release("Return");
    frame();
    EXPECT_TRUE(input.keyUp("Return"));
    EXPECT_FALSE(input.keyHeld("Return"));
    frame();
    EXPECT_FALSE(input.keyUp("Return"));
}

// Down and up are recorded apart from the held state, so a press and release before the same frame
// report both edges while held reads false. Comparing only the final state between frames would
// lose the tap.
TEST_F(PointerTest, TapInsideOneFrameStillCounts) {
    input.scripted().press("Escape");
    input.scripted().release("Escape");
    input.scripted().pointerPress({5, 5});
    input.scripted().pointerRelease();
    frame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyUp("Escape"));
    EXPECT_FALSE(input.keyHeld("Escape"));
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    frame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(PointerTest, PressDragReleaseAcrossFrames) {
    input.scripted().pointerPress({100, 200});
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 200));

    // The delta is measured from the previous frame's position, (100, 200), to the last move,
    // (130, 190), which gives (30, -10). The stop at (110, 205) leaves no trace.
    input.scripted().pointerMoveTo({110, 205});
    input.scripted().pointerMoveTo({130, 190});
    frame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerDelta(), glm::vec2(30, -10));  // both moves of the frame together

    frame();
    EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0));  // held still

    // A release carries no position, so the pointer stays where the last move put it.
    input.scripted().pointerRelease();
    frame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(130, 190));
    frame();
    EXPECT_FALSE(input.pointerUp());
}

TEST_F(PointerTest, FirstFingerIsThePointerAndASecondNeverTakesOver) {
    input.scripted().touchBegin(7, {50, 60});
    frame();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(50, 60));
    // A new touch starts with no movement, so the jump of the pointer to (50, 60) must not show up
    // as a drag.
    EXPECT_EQ(input.pointerDelta(), glm::vec2(0, 0));

    // Finger 9 is sent before the move of finger 7, yet 7 keeps index 0 below because it touched
    // first.
    input.scripted().touchBegin(9, {300, 300});
    input.scripted().touchMoveTo(7, {58, 66});
    frame();
    ASSERT_EQ(input.touchCount(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(8, 6));
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.pointerDelta(), glm::vec2(8, 6));

    frame();
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(0, 0));

    input.scripted().touchEnd(7);
    frame();
    ASSERT_EQ(input.touchCount(), 2u);  // an ended finger is reported for one frame
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());

    frame();
    // Once finger 7 is dropped, finger 9 slides down to index 0, so a finger has to be followed by
    // its id and not by its index.
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.touches()[0].id, 9);
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(input.pointerDown());
    // The pointer rests where finger 7 lifted, (50 + 8, 60 + 6), and does not jump to finger 9 at
    // (300, 300), which is still down.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(58, 66));
}

TEST_F(PointerTest, FocusLossCancelsFingersAndReleasesTheMouse) {
    input.scripted().touchBegin(1, {10, 10});
    frame();
    // The finger ends as Canceled and not as Ended, so a caller can tell an interrupted touch from
    // a lifted one, though the pointer reports up in both cases. It is still listed for one frame
    // before it goes.
    input.queue(engine::InputEvent::releaseAll());
    frame();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.pointerUp());
    frame();
    EXPECT_EQ(input.touchCount(), 0u);
    EXPECT_FALSE(input.pointerHeld());
}

}  // namespace
