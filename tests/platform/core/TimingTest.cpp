// Timed routines and delayed calls under different time scales, and how
// deactivation and destruction end them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::Time;

namespace {

// Notes the frame in which each timer fired.
class Timers : public engine::Behaviour {
public:
    // -1 means the timer has not fired; a frame count is never negative, so silence cannot be
    // taken for firing in frame 0.
    long scaledFrame = -1, realFrame = -1, nextFrame = -1, callFrame = -1;
    int repeats = 0;
    // Names given as strings are looked up among these entries: callLater and callRepeating need
    // an op, startRoutine("Scaled") a routine. Real and Next are not registered, so tests pass
    // their Routine objects to startRoutine instead.
    static void describe(engine::TypeBuilder<Timers>& t) {
        t.op("Fire", &Timers::Fire);
        t.op("Repeat", &Timers::Repeat);
        t.routine("Scaled", &Timers::Scaled);
    }
    void Fire() { callFrame = static_cast<long>(Time::frameCount()); }
    void Repeat() { ++repeats; }
    engine::Routine Scaled() {
        co_await engine::waitSeconds(1);
        scaledFrame = static_cast<long>(Time::frameCount());
    }
    engine::Routine Real() {
        co_await engine::waitRealSeconds(1);
        realFrame = static_cast<long>(Time::frameCount());
    }
    engine::Routine Next() {
        co_await engine::nextFrame();
        nextFrame = static_cast<long>(Time::frameCount());
    }
};
BUSLINE_COMPONENT(Timers)

struct ScaleCase {
    float scale;
    long scaledFrame;  // frame in which a 1 s scaled wait ends (-1: never)
};

class TimeScaleTest : public testing::TestWithParam<ScaleCase> {};

// At scale 0.5 a 0.1 s frame adds 0.05 s of game time, so the 1 s wait ends in frame 20; at scale
// 0 game time stands still and the mark stays -1. The real wait still ends in frame 10 and the
// next-frame wait in frame 1.
TEST_P(TimeScaleTest, ScaledWaitsAndCallsFollowTheScaleRealWaitsDoNot) {
    testsupport::TestWorld world;
    Time::setTimeScale(GetParam().scale);
    auto* t = Object::create("T")->addComponent<Timers>();
    t->startRoutine("Scaled");
    t->startRoutine(t->Real());
    t->startRoutine(t->Next());
    t->callLater("Fire", 1);
    world.frames(30, 0.1);
    EXPECT_EQ(t->scaledFrame, GetParam().scaledFrame);
    EXPECT_EQ(t->callFrame, GetParam().scaledFrame);
    EXPECT_EQ(t->realFrame, 10);
    EXPECT_EQ(t->nextFrame, 1);
    // The scale is set through a static call and is not held by t, so it is put back by hand. The
    // checks above are EXPECT, not ASSERT, so a failed one still lets this line run.
    Time::setTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         testing::Values(ScaleCase{1.f, 10}, ScaleCase{0.5f, 20}, ScaleCase{0.f, -1}));

// The pause leaves game time at 0 while real time reaches 1 s, so the wait needs ten more frames:
// 10 + 10 = 20. A deadline taken from real time would be game time 2 and show up as frame 30.
TEST(Timing, AScaledWaitStartedAfterAPauseCountsFromTheGameTimeAtItsStart) {
    testsupport::TestWorld world;
    auto* t = Object::create("T")->addComponent<Timers>();
    Time::setTimeScale(0);
    world.frames(10, 0.1);  // a second of pause: game time now lags real time
    Time::setTimeScale(1);
    t->startRoutine("Scaled");
    world.frames(30, 0.1);
    EXPECT_EQ(t->scaledFrame, 20);
}

TEST(Timing, NoPhysicsStepsAtTimeScaleZero) {
    testsupport::TestWorld world;
    struct Counter : engine::Behaviour {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto* c = Object::create("C")->addComponent<Counter>();
    world.frames(5, 0.1);
    // Five frames of 0.1 s make 0.5 s, and 25 steps in it mean one step per 0.02 s.
    EXPECT_EQ(c->steps, 25);
    Time::setTimeScale(0);
    world.frames(5, 0.1);
    EXPECT_EQ(c->steps, 25);
    Time::setTimeScale(1);
}

// The routine must be done as soon as setActive returns, without another frame. The run then goes
// on to frame 14, past frame 10 where both timers were due, so the -1 shows that the routine
// really ended and did not just wait.
TEST(Timing, DeactivationEndsRoutinesButNotDelayedCalls) {
    testsupport::TestWorld world;
    Object* o = Object::create("T");
    auto* t = o->addComponent<Timers>();
    auto routine = t->startRoutine("Scaled");
    t->callLater("Fire", 1);
    world.frames(2);
    o->setActive(false);
    EXPECT_TRUE(routine->isDone());
    world.frames(12);
    EXPECT_EQ(t->scaledFrame, -1);
    EXPECT_EQ(t->callFrame, 10);
}

TEST(Timing, DestroyEndsDelayedCalls) {
    testsupport::TestWorld world;
    Object* o = Object::create("T");
    o->addComponent<Timers>()->callRepeating("Repeat", 0.1, 0.1);
    world.frames(3);
    engine::destroy(o);
    world.frames(5);
    EXPECT_EQ(world.engine().delayedCalls().count(), 0u);
}

TEST(Timing, RepeatingCallRunsEveryIntervalUntilCancelled) {
    testsupport::TestWorld world;
    auto* t = Object::create("T")->addComponent<Timers>();
    t->callRepeating("Repeat", 0.5, 0.2);
    world.frames(10, 0.1);  // t = 1.0: calls at 0.5, 0.7, 0.9
    EXPECT_EQ(t->repeats, 3);
    t->cancelCalls("Repeat");
    // Another second would hold calls at 1.1, 1.3, 1.5, 1.7 and 1.9 if the cancel had not worked.
    world.frames(10, 0.1);
    EXPECT_EQ(t->repeats, 3);
    EXPECT_FALSE(t->isCallPending());
}

TEST(Timing, UnknownOperationIsOneErrorLineAndDropped) {
    testsupport::TestWorld world;
    auto* t = Object::create("T")->addComponent<Timers>();
    t->callLater("Gamecomplete", 0.1);
    world.frames(3);
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.errors()[0], "/T: Timers has no operation \"Gamecomplete\"; the delayed call is dropped");
    EXPECT_FALSE(t->isCallPending());
}

// A refused start still returns a handle that can be asked, already done, and logs one error.
TEST(Timing, RoutineOnInactiveObjectDoesNotStart) {
    testsupport::TestWorld world;
    Object* o = Object::create("T");
    auto* t = o->addComponent<Timers>();
    o->setActive(false);
    auto routine = t->startRoutine("Scaled");
    EXPECT_TRUE(routine->isDone());
    EXPECT_EQ(world.errors().size(), 1u);
}

// The waits are nested: Run resumes only after the flag is set, and only then starts Inner, whose
// 0.3 s takes three frames of 0.1 s. Two frames after the flag are therefore too few, and four
// more are enough.
TEST(Timing, RoutineWaitsForAnAsyncOperationAndAnotherRoutine) {
    testsupport::TestWorld world;
    struct Flag : engine::AsyncOperation {
        bool done = false;
        bool isDone() const override { return done; }
    };
    auto flag = std::make_shared<Flag>();
    struct Waiter : engine::Behaviour {
        std::shared_ptr<Flag> flag;
        engine::RoutineHandle inner;
        bool finished = false;
        engine::Routine Run() {
            co_await engine::waitFor(flag);
            inner = startRoutine(Inner());
            co_await engine::waitFor(inner);
            finished = true;
        }
        engine::Routine Inner() { co_await engine::waitSeconds(0.3); }
    };
    auto* w = Object::create("W")->addComponent<Waiter>();
    w->flag = flag;
    w->startRoutine(w->Run());
    world.frames(5);
    EXPECT_FALSE(w->finished);
    flag->done = true;
    world.frames(2);
    EXPECT_FALSE(w->finished);
    world.frames(4);
    EXPECT_TRUE(w->finished);
}

}  // namespace
