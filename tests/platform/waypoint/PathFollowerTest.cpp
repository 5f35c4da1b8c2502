// Path followers in a running world: pause with and without a wait, resume,
// speed, once, looping and ping-pong runs, facing the direction of travel,
// switching on, and a path set up in a scene file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/waypoint/PathFollower.h"
#include "platform/waypoint/WaypointPath.h"
#include "support/TestWorld.h"

using engine::Object;
using engine::PathFollower;
using engine::PathLoop;
using engine::Time;

namespace {

// Counts the end-of-path calls it receives.
class PathListener : public engine::Behaviour {
  public:
    int ended = 0;
    static void describe(engine::TypeBuilder<PathListener>& t) {
        // Makes Ended callable by its name, which is how the onPathEnd entries of Route and of the
        // scene file reach it.
        t.op("Ended", &PathListener::Ended);
    }
    void Ended() { ++ended; }
};
BUSLINE_COMPONENT(PathListener)

// A path from waypoints in the world and a follower standing on the first one.
struct Route {
    // Members are initialised in declaration order, so the engine exists before the first
    // Object::create below.
    testsupport::TestWorld world;
    Object* path = Object::create("Path");
    Object* car = Object::create("Car");
    PathFollower* follower = nullptr;
    PathListener* listener = car->addComponent<PathListener>();

    // The waypoints become children of the path object in travel order. The points must not be
    // empty, since the first one places the car. No WaypointPath component is added, so a test
    // that wants a closed path adds its own.
    explicit Route(std::vector<glm::vec3> points, float speed = 1, PathLoop loop = PathLoop::Once) {
        for (size_t i = 0; i < points.size(); ++i)
            Object::create("P" + std::to_string(i), path)->transform().setPosition(points[i]);
        car->transform().setPosition(points.front());
        follower = car->addComponent<PathFollower>();
        follower->path = path;
        follower->speed = speed;
        follower->loop = loop;
        // Target object, component type and operation name, with no arguments: reaching the end
        // counts up the listener on the same car.
        follower->onPathEnd.push_back({car, "PathListener", "Ended", {}});
    }
    glm::vec3 position() const { return car->transform().position(); }
    // Heading about y in degrees: a forward of +z gives 0 and +x gives 90, since x is the first
    // argument of atan2.
    float yaw() const {
        glm::vec3 f = car->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

// Allows 1 mm for rounding over many small steps. A failure prints the stage given in `when` and
// does not stop the test.
void expectAt(const glm::vec3& actual, const glm::vec3& expected, const std::string& when) {
    EXPECT_LT(glm::length(actual - expected), 1e-3f)
        << when << ": at " << actual.x << ", " << actual.y << ", " << actual.z;
}

const std::vector<glm::vec3> kStraight = {{0, 0, 0}, {10, 0, 0}};
const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};

TEST(PathFollower, PauseWithoutAWaitStaysUntilResumed) {
    Route r(kStraight);
    // A frame is 0.1 s unless given, so ten frames at 1 m/s cover 1 m.
    r.world.frames(10);
    expectAt(r.position(), {1, 0, 0}, "before the pause");
    r.follower->Pause(0);
    // Read after Pause, so only a change during the paused frames can make it differ.
    const auto version = r.car->transform().worldVersion();
    r.world.frames(20);
    expectAt(r.position(), {1, 0, 0}, "paused");
    EXPECT_EQ(r.car->transform().worldVersion(), version)
        << "a paused follower leaves its transform alone";
    r.follower->Resume();
    r.world.frames(10);
    expectAt(r.position(), {2, 0, 0}, "resumed");
}

TEST(PathFollower, PauseWithAWaitGoesOnByItselfAfterThatMuchGameTime) {
    Route r(kStraight);
    r.world.frames(10);
    r.follower->Pause(1);
    // Uses up 0.5 s of the 1 s wait, which leaves the 0.5 s checked below.
    r.world.frames(5);
    Time::setTimeScale(0);  // the wait is in game time: it does not run out now
    r.world.frames(20);
    EXPECT_TRUE(r.follower->isPaused());
    EXPECT_NEAR(r.follower->pauseLeft(), 0.5f, 1e-4);
    Time::setTimeScale(1);
    r.world.frames(5);
    expectAt(r.position(), {1, 0, 0}, "as the wait runs out");
    EXPECT_FALSE(r.follower->isPaused());
    // The five frames before this used up the rest of the wait without moving the car; movement
    // shows from this frame on, 0.1 m at 1 m/s.
    r.world.frames(1);
    expectAt(r.position(), {1.1f, 0, 0}, "0.1 s later");
}

TEST(PathFollower, OperationsByNameFromBindingsAndDelayedCalls) {
    Route r(kStraight);
    r.follower->callLater("Pause", 0.5);  // no argument: until resumed
    r.world.frames(10);
    expectAt(r.position(), {0.5f, 0, 0}, "paused by a delayed call");
    EXPECT_TRUE(r.follower->invoke("SetSpeed", 2.f));
    EXPECT_TRUE(r.follower->invoke("Resume"));
    r.world.frames(5);
    expectAt(r.position(), {1.5f, 0, 0}, "at the new speed");
    r.follower->SetSpeed(-3);
    r.world.frames(5);
    expectAt(r.position(), {1.5f, 0, 0}, "a negative speed stands still");
    EXPECT_TRUE(r.world.errors().empty()) << testing::PrintToString(r.world.errors());
}

struct RunCase {
    const char* name;
    PathLoop loop;
    bool closed;
    float speed;
    int frames;  // of 0.1 s
    glm::vec3 expected;
    bool finished;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class PathRun : public testing::TestWithParam<RunCase> {};

TEST_P(PathRun, EndsOrGoesOnAsItsLoopSays) {
    const RunCase& c = GetParam();
    Route r(kSquare, c.speed, c.loop);
    r.path->addComponent<engine::WaypointPath>()->closed = c.closed;
    // The distance is speed times frames times 0.1 s. LoopGoesRoundAgain covers 18 m: a full round
    // of 16 m and 2 m of the first side, so Loop takes the side back to the first waypoint even
    // with `closed` false. PingPongTurnsBackAtTheEnd covers the same 18 m as 12 m out and 6 m
    // back, which ends at (4, 0, 2).
    r.world.frames(c.frames);
    expectAt(r.position(), c.expected, c.name);
    EXPECT_EQ(r.follower->isFinished(), c.finished);
    // One more second shows that a finished run does not call again. OnceMidway has then covered 9
    // m of its 12 m, so its count is still 0.
    r.world.frames(10);
    EXPECT_EQ(r.listener->ended, c.finished ? 1 : 0) << "the end call comes once";
}

// The square's sides are 4 m; at 3 m/s the corners fall inside a physics step.
INSTANTIATE_TEST_SUITE_P(
    Loops, PathRun,
    testing::Values(
        RunCase{"OnceStopsOnTheLastWaypoint", PathLoop::Once, false, 4, 50, {0, 0, 4}, true},
        RunCase{
            "OnceRoundAClosedPathStopsOnTheFirst", PathLoop::Once, true, 4, 50, {0, 0, 0}, true},
        RunCase{"OnceMidway", PathLoop::Once, false, 3, 20, {4, 0, 2}, false},
        RunCase{"LoopGoesRoundAgain", PathLoop::Loop, false, 4, 45, {2, 0, 0}, false},
        RunCase{"LoopAcrossCornersInsideASteps", PathLoop::Loop, false, 3, 50, {0, 0, 1}, false},
        RunCase{"PingPongTurnsBackAtTheEnd", PathLoop::PingPong, false, 4, 45, {4, 0, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    float turnSpeed;
    // At 90 degrees per second, half a second turns 45 of the 90 degrees and leaves 45; a turn
    // speed of 0 turns at once and leaves 0.
    float yawHalfASecondAfterTheCorner;
    friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class PathFacing : public testing::TestWithParam<TurnCase> {};

TEST_P(PathFacing, FacesItsDirectionOfTravelTurningAtTurnSpeed) {
    Route r(kSquare, 2);  // a corner every 2 s
    r.follower->turnSpeed = GetParam().turnSpeed;
    // Already faces along the first side, so the smoothed case has no turn to make before the
    // corner.
    r.car->transform().setEulerAngles({0, 90, 0});
    r.world.frames(10);
    EXPECT_NEAR(r.yaw(), 90, 1e-3) << "along +x";
    // 2.5 s in all, which is 0.5 s past the corner reached at 2 s.
    r.world.frames(15);
    EXPECT_NEAR(r.yaw(), GetParam().yawHalfASecondAfterTheCorner, 1e-2) << "turning toward +z";
    // 3.5 s in all: the smoothed turn took 1 s from the corner at 2 s, and the next corner comes
    // only at 4 s.
    r.world.frames(10);
    EXPECT_NEAR(r.yaw(), 0, 1e-3) << "along +z";
    const glm::vec3 up = r.car->transform().up();
    EXPECT_NEAR(up.y, 1, 1e-5) << "turns about y only";
}

INSTANTIATE_TEST_SUITE_P(Turns, PathFacing,
                         testing::Values(TurnCase{"AtOnce", 0, 0}, TurnCase{"Smoothed", 90, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathFollower, SwitchingOnStartsItAndASwitchOffMidwayCarriesOn) {
    Route r(kSquare, 4);
    r.follower->setEnabled(false);
    r.world.frames(10);
    expectAt(r.position(), {0, 0, 0}, "switched off");
    r.follower->setEnabled(true);
    r.world.frames(15);
    expectAt(r.position(), {4, 0, 2}, "switched on");
    r.car->setActive(false);
    r.world.frames(10);
    r.car->setActive(true);
    // 2.8 m more from (4, 0, 2): 2 m to the corner and 0.8 m along the third side. The second
    // spent inactive adds no distance.
    r.world.frames(7);
    expectAt(r.position(), {3.2f, 0, 4}, "carried on toward the same waypoint");
    EXPECT_EQ(r.follower->targetIndex(), 3);
}

TEST(PathFollower, SwitchedOnAgainAfterTheEndRunsFromTheStartIndex) {
    Route r(kStraight, 10);
    // Set before the first frame, so the car heads straight for waypoint 1 and arrives after 1 s,
    // well within the 20 frames.
    r.follower->startIndex = 1;
    r.world.frames(20);
    ASSERT_TRUE(r.follower->isFinished());
    r.car->transform().setPosition({5, 0, 0});
    r.follower->setEnabled(false);
    // Unlike a switch midway, one after the end begins a new run, and isFinished clears before
    // another frame runs. The car goes on from where it stands: 0.2 s at 10 m/s takes it from x =
    // 5 to 7.
    r.follower->setEnabled(true);
    EXPECT_FALSE(r.follower->isFinished());
    r.world.frames(2);
    expectAt(r.position(), {7, 0, 0}, "heading for waypoint 1 again");
}

TEST(PathFollower, BadStartIndexOrMissingPathIsAnErrorLine) {
    Route r(kStraight);
    r.follower->startIndex = 5;
    r.follower->Restart();
    r.world.frames(1);
    ASSERT_EQ(r.world.errors().size(), 1u);
    EXPECT_EQ(
        r.world.errors()[0],
        "/Car PathFollower: startIndex 5 is not a waypoint of /Path (0 to 1); it starts at 0");
    EXPECT_EQ(r.follower->targetIndex(), 1) << "started at 0, where it stands, and heads on";

    Object* lost = Object::create("Lost");
    lost->addComponent<PathFollower>();
    r.world.frames(3);
    ASSERT_EQ(r.world.errors().size(), 2u) << "one line, not one a step";
    EXPECT_EQ(r.world.errors()[1], "/Lost PathFollower: no path to follow");
    lost->setActive(false);
    lost->setActive(true);
    r.world.frames(1);
    EXPECT_EQ(r.world.errors().size(), 3u) << "again after a switch-on";
}

TEST(PathFollower, ReadFromASceneFile) {
    testsupport::TempDir dir;
    const auto file = dir.path / "paths.json";
    // The bus starts at the origin and heads for B, the waypoint at startIndex 1. Its onPathEnd
    // entry names a PathListener that comes later in the same component list.
    std::ofstream(file) << R"({ "name": "Paths", "objects": [
  { "name": "Route", "components": [ { "type": "WaypointPath", "closed": true } ],
    "children": [ { "name": "A" }, { "name": "B", "position": [6, 0, 0] }, { "name": "C", "position": [6, 0, 6] } ] },
  { "name": "Bus", "components": [
    { "type": "PathFollower", "path": "/Route", "speed": 6, "loop": "once", "startIndex": 1, "turnSpeed": 0,
      "faceDirection": true, "onPathEnd": [ { "target": "/Bus", "component": "PathListener", "call": "Ended" } ] },
    { "type": "PathListener" } ] } ] })";
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadSceneFile(file)) << testing::PrintToString(world.errors());
    Object* bus = engine::find("Bus");
    // 9 m at 6 m/s: 6 m to B and 3 m of the side to C.
    world.frames(15);
    expectAt(bus->transform().position(), {6, 0, 3}, "on the second leg");
    world.frames(25);  // 2 s of legs and 1.41 s back along the diagonal to A
    expectAt(bus->transform().position(), {0, 0, 0}, "back at the first waypoint");
    EXPECT_EQ(bus->component<PathListener>()->ended, 1);
}

}  // namespace
