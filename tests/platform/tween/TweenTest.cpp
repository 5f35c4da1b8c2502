// Tweens in a running world: per-axis targets, from-tweens, delays, ping-pong,
// real time against the time scale, completion calls, and how a tween ends
// with its object or gives way to another.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/tween/EaseType.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

using engine::EaseType;
using engine::Object;
using engine::Time;
using engine::Tween;
using engine::TweenLoop;

namespace {

// Notes the completion calls it gets and the frame of the last one.
class TweenListener : public engine::Behaviour {
  public:
    int done = 0;
    // Stays -1 until a call arrives, which the clock cases use to mean that none came.
    long doneFrame = -1;
    int shrinkDone = 0;
    // The strings given as completionCall are looked up among these registered names; a name that
    // no component has registered ends in an error line.
    static void describe(engine::TypeBuilder<TweenListener>& t) {
        t.op("Done", &TweenListener::Done);
        t.op("ShrinkDone", &TweenListener::ShrinkDone);
        t.op("Hide", &TweenListener::Hide);
    }
    void Done() {
        ++done;
        doneFrame = static_cast<long>(Time::frameCount());
    }
    // Snaps back to full size quickly, then hides (a panel closing itself).
    void ShrinkDone() {
        ++shrinkDone;
        // Starts a new tween on the same object from inside a completion call. It runs in real
        // time, so it also works while the time scale is 0, and its 0.01 s is over within one
        // frame of 0.1 s.
        Tween::scaleTo(&object(),
                       {.x = 1, .y = 1, .time = 0.01f, .realTime = true, .completionCall = "Hide"});
    }
    void Hide() { object().setActive(false); }
};
BUSLINE_COMPONENT(TweenListener)

struct Fixture {
    // Members are built in this order: the world must stand before an object can be created in it,
    // and it is destroyed last.
    testsupport::TestWorld world;
    Object* object = Object::create("Panel");
    TweenListener* listener = object->addComponent<TweenListener>();
    glm::vec3 scale() const { return object->transform().localScale(); }
};

// Compares axis by axis, so that a failure names the axis and the moment.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* when) {
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(actual[a], expected[a], 1e-4) << when << ", axis " << a;
}

TEST(Tween, ScaleToChangesOnlyTheGivenAxes) {
    Fixture f;
    f.object->transform().setLocalScale({2, 3, 4});
    // Only x is given, so y and z are not part of the tween. A frame lasts 0.1 s by default, so
    // five frames are half of it and x has gone from 2 to 1.5.
    Tween::scaleTo(f.object, {.x = 1, .time = 1});
    f.world.frames(5);
    expectNear(f.scale(), {1.5f, 3, 4}, "halfway");
    // Someone else sets y while the tween runs: the tween leaves it alone.
    f.object->transform().setLocalScale({f.scale().x, 5, 4});
    // Five frames would complete the second; the sixth leaves room for rounding in the summed
    // time.
    f.world.frames(6);
    expectNear(f.scale(), {1, 5, 4}, "at the end");
}

TEST(Tween, EveryCurveEndsExactlyOnItsTarget) {
    // A button shrunk to 0 must be gone, not a speck that still takes a tap.
    Fixture f;
    std::vector<Object*> panels;
    for (int i = 0; i < engine::easeTypeCount; ++i) {
        panels.push_back(Object::create("Panel"));
        panels.back()->transform().setLocalScale({0.7f, 1.3f, 1});
        // One object per curve, so no tween takes over from another. Both axes start from values
        // that have no exact float form, which makes a rounding remainder likely to show.
        Tween::scaleTo(panels.back(), {.x = 0, .y = 1, .time = 0.1f, .ease = static_cast<EaseType>(i)});
    }
    f.world.frames(8);
    for (int i = 0; i < engine::easeTypeCount; ++i) {
        const auto ease = static_cast<EaseType>(i);
        const glm::vec3 scale = panels[static_cast<size_t>(i)]->transform().localScale();
        // Exact equality on purpose: a result that is only close to the target would fail. Punch
        // has to come back to exactly the scale it started from.
        EXPECT_EQ(scale.x, ease == EaseType::Punch ? 0.7f : 0.f) << engine::easeTypeName(ease);
        EXPECT_EQ(scale.y, ease == EaseType::Punch ? 1.3f : 1.f) << engine::easeTypeName(ease);
    }
}

TEST(Tween, ScaleFromJumpsAtOnceWaitsOutItsDelayAndReturns) {
    Fixture f;
    f.object->transform().setLocalScale({1, 2, 3});
    // The given values are where the tween starts, and the scale at the call is where it ends. The
    // jump to the start does not wait for the delay.
    Tween::scaleFrom(f.object,
                     {.x = 0, .y = 0, .time = 0.5f, .delay = 0.2f, .ease = EaseType::OutBack});
    expectNear(f.scale(), {0, 0, 3}, "at the call");
    f.world.frames(2);
    expectNear(f.scale(), {0, 0, 3}, "after the delay");
    // Three frames after the delay are 0.6 of the run, where out-back stands near 1.1, so y is
    // about 2.2 on its way to 2.
    f.world.frames(3);
    EXPECT_GT(f.scale().y, 2.f) << "out-back overshoots on the way";
    f.world.frames(2);
    expectNear(f.scale(), {1, 2, 3}, "back at the scale it had");
}

TEST(Tween, ScaleToStartsFromTheScaleAtTheEndOfItsDelay) {
    Fixture f;
    Tween::scaleTo(f.object, {.x = 3, .time = 0.2f, .delay = 0.3f});
    f.world.frames(2);
    // Changed while the delay still runs. The tween must start from this 2 and pass 2.5 halfway;
    // had it kept the 1 from the call, it would pass 2 there instead.
    f.object->transform().setLocalScale({2, 1, 1});
    f.world.frames(1);
    EXPECT_NEAR(f.scale().x, 2, 1e-4);
    f.world.frames(1);
    EXPECT_NEAR(f.scale().x, 2.5, 1e-4);
    f.world.frames(1);
    EXPECT_NEAR(f.scale().x, 3, 1e-4);
}

// One setting of time scale and clock, with the frame in which the tween should finish.
struct ClockCase {
    const char* name;
    float timeScale;
    bool realTime;
    long doneFrame;  // frame of the completion call; -1: none
    float scaleAtFrame5;
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class TweenClock : public testing::TestWithParam<ClockCase> {};

TEST_P(TweenClock, RunsOnItsClockAndCallsBackOnce) {
    Fixture f;
    Time::setTimeScale(GetParam().timeScale);
    Tween::scaleTo(
        f.object,
        {.x = 0, .time = 0.5f, .realTime = GetParam().realTime, .completionCall = "Done"});
    f.world.frames(5);
    EXPECT_NEAR(f.scale().x, GetParam().scaleAtFrame5, 1e-4);
    // Runs well past the end, so that a second completion call would be counted.
    f.world.frames(20);
    EXPECT_EQ(f.listener->doneFrame, GetParam().doneFrame);
    EXPECT_EQ(f.listener->done, GetParam().doneFrame < 0 ? 0 : 1);
    EXPECT_TRUE(f.world.errors().empty());
}

// At half speed a frame adds 0.05 s of game time, so 0.5 s take ten frames and frame 5 is halfway.
// At scale zero the scaled tween does not move or finish. Real-time tweens end at frame 5 whatever
// the scale.
INSTANTIATE_TEST_SUITE_P(Clocks, TweenClock,
                         testing::Values(ClockCase{"Scaled", 1, false, 5, 0},
                                         ClockCase{"ScaledAtHalfSpeed", 0.5f, false, 10, 0.5f},
                                         ClockCase{"ScaledStopsAtScaleZero", 0, false, -1, 1},
                                         ClockCase{"RealTimeAtScaleZero", 0, true, 5, 0},
                                         ClockCase{"RealTimeAtHalfSpeed", 0.5f, true, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, PingPongGoesBackAndForthForEverWithoutACompletionCall) {
    Fixture f;
    // The id is kept because this tween does not end by itself and has to be stopped.
    auto id = Tween::scaleTo(
        f.object, {.x = 2, .time = 0.5f, .loop = TweenLoop::PingPong, .completionCall = "Done"});
    // 0.5 s for a change of 1 makes 0.2 per frame: the top at frame 5, back at the start at frame
    // 10, rising again at frame 11.
    const float expected[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.2f};
    for (float x : expected) {
        f.world.frames(1);
        EXPECT_NEAR(f.scale().x, x, 1e-4) << "frame " << Time::frameCount();
    }
    f.world.frames(100);
    EXPECT_TRUE(Tween::isRunning(id));
    EXPECT_EQ(f.listener->done, 0);
    Tween::stop(id);
    EXPECT_FALSE(Tween::isRunning(id));
}

TEST(Tween, PunchScaleReachesTheTargetAndShakesBackToTheStart) {
    Fixture f;
    Tween::punchScale(f.object, {.x = 2, .y = 2, .time = 1});
    float highest = 1;
    for (int i = 0; i < 20; ++i) {
        // Frames of half the usual length, 20 * 0.05 s for the whole second, so that a sample
        // falls near the short first peak.
        f.world.frames(1, 0.05);
        highest = std::max(highest, f.scale().x);
    }
    EXPECT_GT(highest, 1.9f);
    expectNear(f.scale(), {1, 1, 1}, "at the end");
}

TEST(Tween, MoveToWorksInTheWorldOrLocalToTheParent) {
    Fixture f;
    Object* parent = Object::create("Parent");
    parent->transform().setPosition({10, 0, 0});
    f.object->setParent(parent, false);
    // Without the local flag the target is a world position: x becomes 1 although the parent
    // stands at 10.
    Tween::moveTo(f.object, {.x = 1, .y = 2, .time = 0.3f});
    f.world.frames(3);
    expectNear(f.object->transform().position(), {1, 2, 0}, "world");
    // Now x = 1 counts from the parent, giving 10 + 1 = 11 in the world. The y axis is not given
    // and stays at 2.
    Tween::moveTo(f.object, {.x = 1, .time = 0.3f, .local = true});
    f.world.frames(3);
    expectNear(f.object->transform().position(), {11, 2, 0}, "local");
}

TEST(Tween, RotateToTurnsEachAxisTheShortWay) {
    Fixture f;
    f.object->transform().setLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees through 360, so halfway reads 0. The long way
    // would stand at 180 there.
    Tween::rotateTo(f.object, {.y = 10, .time = 1, .local = true});
    f.world.frames(5);
    EXPECT_NEAR(f.object->transform().localEulerAngles().y, 0, 1e-3);
    f.world.frames(5);
    EXPECT_NEAR(f.object->transform().localEulerAngles().y, 10, 1e-3);
}

TEST(Tween, AChainOfCompletionCallsRunsWhileTheGameIsPaused) {
    Fixture f;
    // Game time stands still from here on, so everything below depends on the realTime flag of
    // both tweens.
    Time::setTimeScale(0);
    Tween::scaleTo(f.object, {.x = 0,
                              .y = 0,
                              .time = 0.5f,
                              .ease = EaseType::InBack,
                              .local = true,
                              .realTime = true,
                              .completionCall = "ShrinkDone"});
    f.world.frames(1);
    // At a fifth of the time in-back gives about -0.046, so shrinking from 1 to 0 first grows the
    // panel to about 1.046.
    EXPECT_GT(f.scale().x, 1.f) << "in-back first pulls outward";
    f.world.frames(4);
    EXPECT_EQ(f.listener->shrinkDone, 1);
    expectNear(f.scale(), {0, 0, 1}, "shrunk");
    // The tween started inside ShrinkDone finishes in this frame and calls Hide, which makes the
    // panel inactive.
    f.world.frames(1);
    expectNear(f.scale(), {1, 1, 1}, "snapped back");
    EXPECT_FALSE(f.object->activeSelf());
    f.world.frames(10);
    // The second tween names Hide and not ShrinkDone, so the chain ends instead of starting over.
    EXPECT_EQ(f.listener->shrinkDone, 1);
    EXPECT_TRUE(f.world.errors().empty()) << testing::PrintToString(f.world.errors());
}

TEST(Tween, EndsSilentlyWithItsObjectOrAParent) {
    // Runs once destroying the object itself and once destroying its parent, which takes the child
    // along.
    for (bool destroyParent : {false, true}) {
        Fixture f;
        Object* parent = Object::create("Parent");
        f.object->setParent(parent);
        Tween::scaleTo(f.object, {.x = 0, .time = 0.5f, .completionCall = "Done"});
        f.world.frames(2);
        engine::destroy(destroyParent ? parent : f.object);
        f.world.frames(10);
        // The listener dies with its object and cannot be asked, so the test looks for tweens left
        // in the system and for an error about a missing target.
        EXPECT_EQ(f.world.engine().system<engine::TweenSystem>()->count(), 0u);
        EXPECT_TRUE(f.world.errors().empty()) << testing::PrintToString(f.world.errors());
    }
}

TEST(Tween, KeepsRunningWhileItsObjectIsInactive) {
    Fixture f;
    Tween::scaleTo(f.object, {.x = 0, .time = 0.5f, .completionCall = "Done"});
    f.world.frames(2);
    // Three frames are left at this point; the tween must use them and still reach the listener on
    // the inactive object.
    f.object->setActive(false);
    f.world.frames(3);
    EXPECT_NEAR(f.scale().x, 0, 1e-4);
    EXPECT_EQ(f.listener->done, 1);
}

TEST(Tween, AnObjectShownAgainMidwayStillPopsBackToItsFullSize) {
    Fixture f;
    const engine::TweenOptions popIn{
        .x = 0, .y = 0, .time = 0.5f, .ease = EaseType::OutBounce, .completionCall = "Done"};
    Tween::scaleFrom(f.object, popIn);
    f.world.frames(2);
    // At 0.4 of the time out-bounce stands at 0.91, so the object is visibly below full size when
    // it is shown again.
    ASSERT_LT(f.scale().x, 0.99f);
    // The scale now is 0.91, but the replay must return to the full 1 that the first tween was
    // heading for. Taking the current scale would shrink the object a little with each replay.
    Tween::scaleFrom(f.object, popIn);  // shown again: replays from zero
    expectNear(f.scale(), {0, 0, 1}, "replayed from zero");
    f.world.frames(5);
    expectNear(f.scale(), {1, 1, 1}, "full size");
    EXPECT_EQ(f.listener->done, 1) << "the interrupted pop-in makes no call";
}

TEST(Tween, ANewTweenTakesOverOnlyTheAxesItSets) {
    Fixture f;
    Tween::scaleTo(f.object, {.x = 3, .y = 3, .time = 1, .completionCall = "Done"});
    f.world.frames(5);
    // Takes y away from the first tween at its halfway point, where y is 2. Both tweens then end
    // at frame 10, x at 3 and y at 0.
    Tween::scaleTo(f.object, {.y = 0, .time = 0.5f});
    f.world.frames(5);
    expectNear(f.scale(), {3, 0, 1}, "each axis at its own tween's end");
    // The first tween keeps x, so it still finishes and makes its call; the second one has none.
    EXPECT_EQ(f.listener->done, 1);
}

TEST(Tween, CompletionCallGoesToTheGivenObjectAndAMissingOperationIsAnError) {
    Fixture f;
    Object* other = Object::create("Other");
    auto* otherListener = other->addComponent<TweenListener>();
    // The call goes to the given target and not to the moved object, whose own listener must stay
    // at 0.
    Tween::moveTo(f.object,
                  {.x = 1, .time = 0.1f, .completionCall = "Done", .completionTarget = other});
    // This object has no listener and names no other target, so the call finds nothing and gives
    // the one error expected below.
    Tween::moveTo(Object::create("Bare"), {.x = 1, .time = 0.1f, .completionCall = "Done"});
    f.world.frames(3);
    EXPECT_EQ(otherListener->done, 1);
    EXPECT_EQ(f.listener->done, 0);
    ASSERT_EQ(f.world.errors().size(), 1u);
    EXPECT_EQ(f.world.errors()[0], "/Bare: no component has the operation \"Done\"");
}

TEST(Tween, NullObjectIsAnErrorLine) {
    testsupport::TestWorld world;
    // No tween is started: the result is id 0, together with exactly one error line.
    EXPECT_EQ(Tween::scaleTo(nullptr, {.x = 1}), 0u);
    EXPECT_EQ(world.errors().size(), 1u);
}

}  // namespace
