// Traffic cars on a small course: halting for the bus only, the stop-car
// button, stop volumes, wheel spin and the colliders' first second.
#include <gtest/gtest.h>

#include <algorithm>

#include "objectives/TrafficStop.h"
#include "objectives/wheelrotation.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/waypoint/PathFollower.h"
#include "support/TestWorld.h"

namespace {

struct TrafficFixture {
    testsupport::TestWorld world;
    bool loaded = false;

    TrafficFixture() {
        // The time scale is global and outlives a test, so a value left by an earlier one would
        // slow or stop the traffic here.
        engine::Time::setTimeScale(1);
        loaded = world.scenes().loadSceneFile(testsupport::testDir() / "objectives/TrafficCourse.json");
    }
    // Searches the active scene on each call. A wrong name is not caught here and shows up only
    // where the result is used.
    engine::Object* car(const char* name) const {
        return engine::Engine::current().activeScene().rootNamed("Traffic")->childNamed(name);
    }
    engine::Object* button() const {
        return engine::Engine::current().activeScene().rootNamed("HUD")->childNamed("StopCarButton");
    }
    void steps(int count) { world.frames(count, 0.02); }
    // A kinematic trigger box with `tag`, the size of a bus, `ahead` metres in front of `of`.
    engine::Object* visitor(const char* tag, engine::Object* of, float ahead) {
        engine::Object* o = engine::Object::create(std::string(tag) + "Visitor");
        o->setTag(tag);
        o->addComponent<engine::RigidBody>()->isKinematic = true;
        auto* box = o->addComponent<engine::BoxCollider>();
        // A trigger only reports the overlap and does not push the car, so a car that stops does
        // so by its own script.
        box->setTrigger(true);
        box->setSize({2.5f, 3, 12});
        moveAhead(o, of, ahead);
        return o;
    }
    // Sets the position only; the box keeps its own rotation. It is 12 long, so for a car heading
    // along z a distance of 14 puts its near face 8 m ahead. The distance is measured from where
    // the car is now and does not follow it.
    void moveAhead(engine::Object* o, engine::Object* of, float ahead) {
        o->transform().setPosition(of->transform().position() + of->transform().forward() * ahead + glm::vec3(0, 1, 0));
    }
    static bool paused(engine::Object* car) { return car->component<engine::PathFollower>()->isPaused(); }
    static bool spinning(engine::Object* car) { return car->component<wheelrotation>()->enabled(); }
    long logged(const std::string& text) const {
        auto lines = world.lines();
        return std::count(lines.begin(), lines.end(), text);
    }
};

// Puts two volumes in front of the same car, one tagged as traffic and one as the bus, then takes
// them away one at a time to show which of them the halt depends on.
TEST(TrafficStop, HaltsOnlyForTheBusAndDrivesOnWhenItLeaves) {
    TrafficFixture f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    // 1.2 s, because the cars' box colliders are off for the first second and no overlap would be
    // noticed before.
    f.steps(60);
    engine::Object* a = f.car("CarA");
    engine::Object* other = f.visitor("trafficstop", a, 8);
    f.steps(3);
    EXPECT_FALSE(f.paused(a)) << "another traffic car does not halt it";
    EXPECT_FALSE(f.button()->activeSelf());
    engine::Object* bus = f.visitor("sitcar", a, 14);
    f.steps(3);
    EXPECT_TRUE(f.paused(a));
    EXPECT_TRUE(f.button()->activeSelf());
    EXPECT_FALSE(f.spinning(a));
    EXPECT_TRUE(f.spinning(f.car("CarB")));
    EXPECT_EQ(f.logged("traffice is stop by car"), 1);
    // The static reference names the car that halted last; the stop-car button acts on it.
    EXPECT_EQ(TrafficStop::TrafficCar.get(), a);
    glm::vec3 held = a->transform().position();
    f.steps(50);
    // Exact equality is meant: a halted car must not creep at all.
    EXPECT_EQ(a->transform().position(), held);
    // The other car leaving changes nothing; the bus leaving lets it go.
    other->transform().setPosition({-50, 1, 0});
    f.steps(2);
    EXPECT_TRUE(f.paused(a));
    bus->transform().setPosition({-80, 1, 0});
    f.steps(2);
    EXPECT_FALSE(f.paused(a));
    EXPECT_FALSE(f.button()->activeSelf());
    EXPECT_TRUE(f.spinning(a));
    // With the two steps above, 0.24 s of driving. More than 1 m in that time shows that the car
    // has really picked up speed.
    f.steps(10);
    EXPECT_GT(a->transform().position().z, held.z + 1);
}

TEST(TrafficStop, TheButtonPullsOverTheLaterOfTwoHaltedCars) {
    TrafficFixture f;
    ASSERT_TRUE(f.loaded);
    f.steps(60);
    engine::Object* a = f.car("CarA");
    engine::Object* b = f.car("CarB");
    // Two buses stand in for one, so that both cars are halted at the same time. CarB comes second
    // and therefore replaces CarA in the static reference.
    f.visitor("sitcar", a, 14);
    f.steps(2);
    engine::Object* busAtB = f.visitor("sitcar", b, 14);
    f.steps(2);
    ASSERT_TRUE(f.paused(a));
    ASSERT_TRUE(f.paused(b));
    // Called on CarA's script on purpose: the click must still pull over CarB, the car in the
    // static reference, whichever instance receives it.
    a->component<TrafficStop>()->StopCarClicked();
    engine::Object* pullOverB = b->descendant("parking pathParent/PullOver");
    EXPECT_TRUE(pullOverB->activeSelf());
    EXPECT_FALSE(a->descendant("parking pathParent/PullOver")->activeSelf());
    EXPECT_FALSE(f.button()->activeSelf());
    EXPECT_FALSE(f.button()->component<engine::Image>()->enabled());
    auto errors = f.world.errors();
    // The small course has no such script, so the click is expected to log this one error.
    // Comparing the whole list makes any other error fail the test.
    EXPECT_EQ(errors, std::vector<std::string>{"no ExitCarScript in the scene to leave the bus"});
    EXPECT_EQ(f.logged("Working"), 1);
    // The bus leaving the pulled-over car: the path hides and the car drives on.
    busAtB->transform().setPosition({-80, 1, 0});
    f.steps(2);
    EXPECT_FALSE(pullOverB->activeSelf());
    EXPECT_FALSE(f.paused(b));
    // The click disables the button's image as well as its object, so the image has to be restored
    // or the next halt would offer an invisible button.
    EXPECT_TRUE(f.button()->component<engine::Image>()->enabled());
    // CarA's own bus has not moved, so letting CarB go must not release it.
    EXPECT_TRUE(f.paused(a));
}

TEST(TrafficStop, ThePulledOverCarDrivesToTheKerbAndWaitsForTheBusToGo) {
    TrafficFixture f;
    ASSERT_TRUE(f.loaded);
    f.steps(60);
    engine::Object* a = f.car("CarA");
    engine::Object* bus = f.visitor("sitcar", a, 14);
    f.steps(2);
    ASSERT_TRUE(f.paused(a));
    // Taken before the click, since the target at the kerb is measured from where the car halted
    // and the car turns on its way there.
    glm::vec3 from = a->transform().position(), ahead = a->transform().forward(), right = a->transform().right();
    a->component<TrafficStop>()->StopCarClicked();
    f.steps(1);
    EXPECT_TRUE(f.spinning(a)) << "its wheels turn while it pulls over";
    // 3.6 s for the manoeuvre, by the end of which the car must stand still again.
    f.steps(180);
    // The end of the path in the halted car's own directions: 1.2 to the right and 8 forward.
    glm::vec3 kerb = from + right * 1.2f + ahead * 8.f;  // a kerb-lane car pulls in to the kerb
    EXPECT_NEAR(glm::distance(a->transform().position(), kerb), 0, 0.05f);
    EXPECT_GT(glm::dot(a->transform().forward(), ahead), 0.99f) << "it stands straight at the kerb";
    EXPECT_FALSE(f.spinning(a));
    // Its volume has left the bus, but the bus stands close by: the car waits,
    // and the bus coming into its volume again neither halts it nor offers the button.
    EXPECT_TRUE(f.paused(a));
    EXPECT_TRUE(a->descendant("parking pathParent/PullOver")->activeSelf());
    // Moves the bus relative to the car's new place at the kerb, close enough to enter its volume
    // again.
    f.moveAhead(bus, a, 8);
    f.steps(2);
    EXPECT_FALSE(f.button()->activeSelf());
    EXPECT_EQ(f.logged("traffice is stop by car"), 1);
    // With the next move this brackets the distance at which the car stops waiting: at 20 m it
    // still stands, at 40 m it leaves.
    f.moveAhead(bus, a, 20);
    f.steps(2);
    EXPECT_TRUE(f.paused(a)) << "20 m from the bus: still waiting";
    // The bus drives away: the path hides and the car drives on.
    f.moveAhead(bus, a, 40);
    f.steps(2);
    EXPECT_FALSE(a->descendant("parking pathParent/PullOver")->activeSelf());
    EXPECT_FALSE(f.paused(a));
    EXPECT_TRUE(f.spinning(a));
    f.steps(20);
    // The projection on the old heading counts only forward travel from the kerb, so sideways
    // drift cannot satisfy it.
    EXPECT_GT(glm::dot(a->transform().position() - kerb, ahead), 1.f);
}

TEST(StopVolume, HaltsTheCarInsideAndStopsEveryCarsWheelsUntilItLeaves) {
    TrafficFixture f;
    ASSERT_TRUE(f.loaded);
    engine::Object* c = f.car("CarC");
    // Lets CarC drive into the volume by itself and stops in the step in which it halts. 400
    // steps, 8 s, is the limit if it never gets there.
    for (int i = 0; i < 400 && !f.paused(c); ++i) f.steps(1);
    ASSERT_TRUE(f.paused(c));
    EXPECT_EQ(f.logged("cars stop"), 1);
    EXPECT_EQ(f.logged("traffic stop"), 1);
    engine::Object* a = f.car("CarA");
    EXPECT_FALSE(f.paused(a)) << "only the car in the volume halts";
    // The halt concerns one car but the wheel scripts of all three are switched off, so a moving
    // car's wheels stand still too. The checks on CarA below confirm both halves.
    for (const char* name : {"CarA", "CarB", "CarC"}) EXPECT_FALSE(f.spinning(f.car(name))) << name;
    glm::quat wheel = a->childNamed("WheelFL")->transform().localRotation();
    float z = a->transform().position().z;
    f.steps(20);
    EXPECT_GT(a->transform().position().z, z + 2) << "CarA drives on";
    EXPECT_EQ(a->childNamed("WheelFL")->transform().localRotation(), wheel) << "with its wheels still";
    // The volume taken out of the lane lets the car go and the wheels turn again.
    engine::Engine::current().activeScene().rootNamed("StopVolume")->transform().setPosition({40, 40, 30});
    f.steps(2);
    EXPECT_FALSE(f.paused(c));
    for (const char* name : {"CarA", "CarB", "CarC"}) EXPECT_TRUE(f.spinning(f.car(name))) << name;
}

TEST(Wheels, SpinAThousandDegreesASecondOfGameTime) {
    TrafficFixture f;
    ASSERT_TRUE(f.loaded);
    // One step first, so that the reference rotation is taken from a wheel that is already
    // running.
    f.steps(1);
    engine::Object* wheel = f.car("CarB")->childNamed("WheelRR");
    glm::vec3 axis = wheel->transform().localRotation() * glm::vec3(1, 0, 0);
    glm::quat start = wheel->transform().localRotation();
    // A single frame of 0.05 s at 1000 degrees a second turns the wheel by 50 degrees. Staying
    // below 180 keeps the angle unambiguous.
    f.world.frames(1, 0.05);
    // The inverse of the start on the left gives the turn in the wheel's own frame, so its axis
    // can be compared with local x however the wheel is mounted.
    glm::quat turned = glm::inverse(start) * wheel->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 50, 0.01);
    // The absolute value accepts either direction of spin; only the axis is checked.
    EXPECT_NEAR(std::abs(glm::dot(glm::axis(turned), glm::vec3(1, 0, 0))), 1, 1e-3);
    (void)axis;
    // With scaled time stopped, 0.5 s of frames must leave the rotation exactly as it was.
    engine::Time::setTimeScale(0);
    glm::quat frozen = wheel->transform().localRotation();
    f.world.frames(10, 0.05);
    EXPECT_EQ(wheel->transform().localRotation(), frozen);
    engine::Time::setTimeScale(1);
}

TEST(EnableTrafficColliders, SwitchesTheCarsBoxCollidersOnAfterOneSecond) {
    TrafficFixture f;
    ASSERT_TRUE(f.loaded);
    // 0.9 s: still off. The 10 steps further down make it 1.1 s, so the switch at one second lies
    // between the two checks.
    f.steps(45);
    for (const char* name : {"CarA", "CarB", "CarC"})
        EXPECT_FALSE(f.car(name)->component<engine::BoxCollider>()->enabled()) << name;
    f.steps(10);
    for (const char* name : {"CarA", "CarB", "CarC"}) {
        // Each car needs two box colliders in this order, the trigger second. Both must come on,
        // since the second is the volume that notices the bus.
        auto colliders = f.car(name)->components<engine::BoxCollider>();
        EXPECT_TRUE(colliders[0]->enabled()) << name;
        EXPECT_TRUE(colliders[1]->enabled() && colliders[1]->isTrigger()) << name;
    }
}

}  // namespace
