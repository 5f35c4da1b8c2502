// The Animator in a running headless engine: events once per pass, state
// changes by parameters and at a state's end, speed, the enabled switch,
// play by name and the properties a clip drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

using engine::Animator;
using engine::AnimatorController;
using engine::Object;

namespace {

// Notes the events it receives.
class EventLog : public engine::Behaviour {
  public:
    // Arguments in order of arrival, so a test can check both how many events came and their
    // sequence.
    std::vector<int> ticks;
    // Registers the methods under the names a clip uses in its "call" entries. An event naming
    // "Tick" reaches the method only through this table, so a new handler needs a line here as
    // well.
    static void describe(engine::TypeBuilder<EventLog>& t) {
        t.op("Tick", &EventLog::Tick);
        t.op("Hide", &EventLog::Hide);
    }
    void Tick(int which) { ticks.push_back(which); }
    // Switches off the object that the animator itself sits on, from inside the animator's own
    // event delivery.
    void Hide() { object().setActive(false); }
    long count(int which) const { return std::count(ticks.begin(), ticks.end(), which); }
};
BUSLINE_COMPONENT(EventLog)

std::shared_ptr<const AnimatorController> controller(const std::string& json) {
    auto c = std::make_shared<AnimatorController>();
    std::string error = AnimatorController::parse(nlohmann::json::parse(json), *c);
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // returning void. On a bad controller the test goes on, with the reader's message already
    // reported.
    EXPECT_EQ(error, "");
    return c;
}

// An object with an animator on the given controller (and children named in `children`).
Animator* animated(const std::string& json, std::initializer_list<const char*> children = {}) {
    // Error lines begin with the object's path, so the tests below expect "/Animated" and depend
    // on this name.
    Object* o = Object::create("Animated");
    for (const char* c : children) Object::create(c, o);
    // Added before the controller is set, because setController enters the first state at once and
    // the receiver of the events should exist by then.
    o->addComponent<EventLog>();
    auto* a = o->addComponent<Animator>();
    a->setController(controller(json));
    return a;
}

// A run of frames * frameSeconds * speed seconds of clip time and the events it should deliver. In
// the single long frame of 2.5 s, passes begin at 0, 1 and 2, which makes three start events. The
// middles at 0.5 and 1.5 count, but the one at 2.5 falls exactly on the frame's end and is left
// for the next frame, so two are expected.
struct Passes {
    const char* name;
    bool loop;
    float speed;
    double frameSeconds;
    int frames;
    long atStart, atMiddle, atEnd;  // events at 0, 0.5 and 1 s of a 1 s clip
};

void PrintTo(const Passes& p, std::ostream* os) {
    *os << p.name;
}

class AnimationEvents : public testing::TestWithParam<Passes> {};

TEST_P(AnimationEvents, ArriveOncePerPass) {
    const Passes& p = GetParam();
    testsupport::TestWorld world;
    // The events are listed out of time order, 0, 1, 0.5, while their arguments number them by
    // time. Ticks of 0, 1, 2 therefore show delivery by time and not by position in the file.
    Animator* a = animated(R"({ "states": [ { "name": "Spin", "clip": { "length": 1, "loop": )" +
                           std::string(p.loop ? "true" : "false") + R"(, "events": [
        { "time": 0, "call": "Tick", "arg": 0 }, { "time": 1, "call": "Tick", "arg": 2 },
        { "time": 0.5, "call": "Tick", "arg": 1 } ] } } ] })");
    a->setSpeed(p.speed);
    world.frames(p.frames, p.frameSeconds);
    auto* log = a->object().component<EventLog>();
    EXPECT_EQ(log->count(0), p.atStart);
    EXPECT_EQ(log->count(1), p.atMiddle);
    EXPECT_EQ(log->count(2), p.atEnd);
    // Within a pass they come in clip order.
    for (size_t i = 0; i + 1 < log->ticks.size(); ++i)
        EXPECT_TRUE(log->ticks[i + 1] == (log->ticks[i] + 1) % 3) << "after event " << i;
    // Also catches events that could not be delivered, which would otherwise show only as a wrong
    // count.
    EXPECT_TRUE(world.errors().empty());
}

// 3.3 s of clip time: four passes begin, three reach their middle and their end.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationEvents,
                         testing::Values(Passes{"SmallFrames", true, 1, 0.1, 33, 4, 3, 3},
                                         Passes{"DoubleSpeed", true, 2, 0.1, 17, 4, 3, 3},
                                         Passes{"HalfSpeed", true, 0.5f, 0.1, 66, 4, 3, 3},
                                         Passes{"OneLongFrameOfTwoAndAHalfPasses", true, 1, 2.5, 1,
                                                3, 2, 2},
                                         Passes{"NoLoopPlaysOnce", false, 1, 0.1, 33, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, AnEventThatHidesTheObjectStopsTheRestOfThePass) {
    testsupport::TestWorld world;
    Animator* a =
        animated(R"({ "states": [ { "name": "S", "clip": { "length": 1, "loop": true, "events": [
        { "time": 0.2, "call": "Hide" }, { "time": 0.3, "call": "Tick", "arg": 1 } ] } } ] })");
    // One frame of 0.5 s covers both events, at 0.2 and 0.3, so they fall due in the same update.
    // Splitting it into short frames would no longer test the stop within an update, since the
    // object would already be inactive when the second event's frame came.
    world.frames(1, 0.5);
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_TRUE(a->object().component<EventLog>()->ticks.empty());
}

// No "default" is given, so the first state, Unfold, is the one entered. Unfold and Fold lead to
// each other by the reverse parameter and neither asks for a loop. No transition leads to PopIn,
// so the tests reach it with play(), and Idle is a state without a clip.
const char* foldJson = R"({
    "parameters": { "reverse": false },
    "states": [
      { "name": "Unfold", "clip": { "tracks": [
        { "path": "Panel", "property": "scale.y", "keys": [[0, 0], [1, 1]] } ] } },
      { "name": "Fold", "clip": { "tracks": [
        { "path": "Panel", "property": "scale.y", "keys": [[0, 1], [1, 0]] } ] } },
      { "name": "PopIn", "clip": { "length": 0.5 } },
      { "name": "Idle" } ],
    "transitions": [
      { "from": "Unfold", "to": "Fold", "when": { "reverse": true } },
      { "from": "Fold", "to": "Unfold", "when": { "reverse": false } },
      { "from": "PopIn", "to": "Idle", "atEnd": true } ] })";

TEST(Animator, ABoolParameterChoosesTheTransition) {
    testsupport::TestWorld world;
    Animator* a = animated(foldJson, {"Panel"});
    Object* panel = a->object().childNamed("Panel");
    EXPECT_EQ(a->currentState(), "Unfold");
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 0.f) << "the first pose is set at once";
    // Half of the one second from key to key, so the panel stands at 0.5.
    world.frames(5, 0.1);
    EXPECT_NEAR(panel->transform().localScale().y, 0.5f, 1e-5);

    a->setBool("reverse", true);
    EXPECT_TRUE(a->getBool("reverse"));
    // The transition is taken in this frame and the frame's time already counts for the new state:
    // Fold is 0.1 s in and gives 1 - 0.1 = 0.9. The panel jumps there from 0.5; the two clips are
    // not blended.
    world.frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Fold");
    EXPECT_NEAR(panel->transform().localScale().y, 0.9f, 1e-5);
    // Twice the length of the clip, so the check also shows that Fold holds its last key and does
    // not start over.
    world.frames(20, 0.1);
    EXPECT_EQ(a->currentState(), "Fold") << "no way back while reverse holds";
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 0.f);

    a->setBool("reverse", false);
    world.frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Unfold");
    // An unknown parameter name is reported as an error with the object's path, and the animator
    // goes on.
    a->setBool("walk", true);
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.errors()[0], "/Animated: Animator has no parameter \"walk\"");
}

TEST(Animator, AStateEndLeadsOnAndPlayByName) {
    testsupport::TestWorld world;
    Animator* a = animated(foldJson, {"Panel"});
    // Takes effect at once, without a frame and without a transition leading there, and the
    // state's time starts from zero.
    a->play("PopIn");
    EXPECT_EQ(a->currentState(), "PopIn");
    world.frames(4, 0.1);
    EXPECT_EQ(a->currentState(), "PopIn");
    // PopIn lasts 0.5 s. After four frames of 0.1 s it is still playing; the fifth brings it to
    // its end and the atEnd transition fires in that same frame.
    world.frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Idle");

    a->play("Unfold");
    world.frames(3, 0.1);
    a->play("Unfold");  // already playing: it goes on
    EXPECT_NEAR(a->stateTime(), 0.3f, 1e-5);
    // An unknown state is reported and leaves the current one playing.
    a->play("Nope");
    EXPECT_EQ(a->currentState(), "Unfold");
    a->setEnabled(false);
    // On a disabled animator play() changes nothing and reports nothing: the only error counted
    // below is the one for "Nope".
    a->play("Fold");
    EXPECT_EQ(a->currentState(), "Unfold");
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.errors()[0], "/Animated: Animator has no state \"Nope\"");
}

TEST(Animator, SwitchedOffItHoldsThePoseAndSwitchedOnItStartsOver) {
    testsupport::TestWorld world;
    Animator* a = animated(foldJson, {"Panel"});
    Object* panel = a->object().childNamed("Panel");
    a->setBool("reverse", true);
    // With reverse already set, the first frame moves to Fold, and after five frames the panel is
    // at 1 - 0.5 = 0.5.
    world.frames(5, 0.1);
    a->setEnabled(false);
    // 0.25 differs from the 0.5 the clip left behind, so any write by the disabled animator during
    // the next five frames would show.
    panel->transform().setLocalScale(glm::vec3(1, 0.25f, 1));  // a behaviour resets it
    world.frames(5, 0.1);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 0.25f);
    // Enabling enters the first state again and sets its first pose at once, even though reverse
    // still holds. Transitions wait for a frame, so Unfold is seen here and Fold only after the
    // next one.
    a->setEnabled(true);
    EXPECT_EQ(a->currentState(), "Unfold");
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 0.f);
    EXPECT_TRUE(a->getBool("reverse")) << "parameters keep their values";
    world.frames(1, 0.1);
    EXPECT_EQ(a->currentState(), "Fold");
}

// Clip time after one real second is speed * stateSpeed * timeScale, with timeScale left out when
// realTime is set. The case with speed 2 and state speed 1.5 gives 3. A negative speed plays as
// zero, so clips do not run backwards.
struct SpeedCase {
    const char* name;
    float speed, stateSpeed, timeScale;
    bool realTime;
    float clipTime;  // after one second of real time
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorSpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(AnimatorSpeed, ScalesPlayback) {
    const SpeedCase& c = GetParam();
    testsupport::TestWorld world;
    // Between its keys the track's value equals its time, so position.x reads the clip time
    // directly. The last key at 4 s leaves room for the fastest case, which reaches 3 s.
    Animator* a = animated(
        R"({ "states": [ { "name": "Slide", "speed": )" + std::to_string(c.stateSpeed) +
        R"(, "clip": { "tracks": [ { "property": "position.x", "keys": [[0, 0], [4, 4]] } ] } } ] })");
    a->setSpeed(c.speed);
    a->setRealTime(c.realTime);
    engine::Time::setTimeScale(c.timeScale);
    world.frames(10, 0.1);
    EXPECT_NEAR(a->object().transform().localPosition().x, c.clipTime, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorSpeed,
                         testing::Values(SpeedCase{"Normal", 1, 1, 1, false, 1},
                                         SpeedCase{"Double", 2, 1, 1, false, 2},
                                         SpeedCase{"Slow", 0.15f, 1, 1, false, 0.15f},
                                         SpeedCase{"StateSpeedMultiplies", 2, 1.5f, 1, false, 3},
                                         SpeedCase{"HalfTimeScale", 1, 1, 0.5f, false, 0.5f},
                                         SpeedCase{"Paused", 1, 1, 0, false, 0},
                                         SpeedCase{"RealTimeRunsWhilePaused", 1, 1, 0, true, 1},
                                         SpeedCase{"ZeroHolds", 0, 1, 1, false, 0},
                                         SpeedCase{"NegativeCountsAsZero", -1, 1, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Animator, DrivesPositionRotationScaleAndActiveFlags) {
    testsupport::TestWorld world;
    Object* o = Object::create("Animated");
    // Non-zero x and z, so that a position.y track which reset the other axes would be noticed.
    o->transform().setLocalPosition({5, 0, 7});
    Object* arm = Object::create("Arm", o);
    Object* hand = Object::create("Hand", arm);
    Object* hint = Object::create("Hint", o);
    auto* a = o->addComponent<Animator>();
    // The last track names an object that does not exist; the tracks before it must work all the
    // same.
    a->setController(controller(R"({ "states": [ { "name": "S", "clip": { "length": 1, "tracks": [
        { "property": "position.y", "keys": [[0, 0], [1, 2]] },
        { "path": "Arm", "property": "rotation.y", "keys": [[0, 0], [1, 360]] },
        { "path": "Arm", "property": "rotation.x", "keys": [[0, 0], [1, 40]] },
        { "path": "Arm/Hand", "property": "scale", "interpolation": "smooth",
          "keys": [[0, [1, 1, 1]], [1, [2, 3, 4]]] },
        { "path": "Hint", "property": "active", "keys": [[0, false], [0.5, true]] },
        { "path": "Ghost", "property": "scale", "keys": [[0, [1, 1, 1]]] } ] } } ] })"));
    EXPECT_FALSE(hint->activeSelf()) << "the first pose is set at once";
    // 0.75 s of a one second clip: position.y is 1.5, the arm's angles are 30 and 270, and the
    // hint is past its switch at 0.5.
    world.frames(3, 0.25);

    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(o->transform().localPosition(), glm::vec3(5, 1.5f, 7), 1e-5f)))
        << "one axis moves, the others stay";
    // 270 degrees about y, reached by turning through the angles (not the short way round).
    glm::quat expected = engine::Transform::eulerToQuat({30, 270, 0});
    // A quaternion and its negative are the same rotation, so the dot product is compared by
    // magnitude. Blending quaternions would fail here: 0 and 360 degrees are the same orientation,
    // and the arm would not turn about y at all.
    EXPECT_NEAR(std::fabs(glm::dot(arm->transform().localRotation(), expected)), 1.f, 1e-5);
    // s is 0.5625 * 1.5 = 0.84375, so the hand's scale is about (1.844, 2.688, 3.531).
    float s = 0.75f * 0.75f * (3 - 2 * 0.75f);  // smooth between two flat keys
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hand->transform().localScale(),
                                           glm::vec3(1 + s, 1 + 2 * s, 1 + 3 * s), 1e-5f)));
    EXPECT_TRUE(hint->activeSelf());

    a->setEnabled(false);
    a->setEnabled(true);  // enters the state again
    // The state has been entered twice by now, so reporting on each entry would give two errors.
    ASSERT_EQ(world.errors().size(), 1u) << "a missing object is reported once";
    EXPECT_EQ(world.errors()[0], "/Animated: Animator state \"S\": no object at \"Ghost\"");
}

}  // namespace
