// Overlap events between a trigger zone and a mover: begin once, stay each
// step, end on separation; the silent end when a collider is switched off or
// an object deactivated or destroyed, also from inside a callback; a new begin
// after switching back on; kinematic, dynamic and body-less movers; tags as
// seen from the callback; colliders on a body's child reporting to the body.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/TestWorld.h"

using engine::Collider;
using engine::Object;

namespace {

std::vector<std::string> g_events;

// Writes begins and ends as "LABEL begin NAME/TAG"; counts stays.
class Watcher : public engine::Behaviour {
public:
    explicit Watcher(std::string name) : label(std::move(name)) {}
    std::string label;
    int stays = 0;
    std::function<void(Collider&)> duringBegin;

    void onOverlapBegin(Collider& other) override {
        record("begin", other);
        if (duringBegin) duringBegin(other);
    }
    void onOverlapStay(Collider&) override { ++stays; }
    void onOverlapEnd(Collider& other) override { record("end", other); }

private:
    void record(const char* what, Collider& other) {
        g_events.push_back(label + " " + what + " " + other.object().name() + "/" + other.object().tag());
    }
};

enum class MoverKind { Kinematic, Dynamic, KinematicWithChildCollider, KinematicWithChildTrigger };

// A 2 m trigger cube "Zone" (tag zone, no body) at the origin and a 1 m
// "Mover" (tag bus) with a body, outside it at x = -5.
struct Stage {
    Object* zone = nullptr;
    engine::BoxCollider* zoneCollider = nullptr;
    Watcher* zoneWatcher = nullptr;
    Object* mover = nullptr;
    engine::BoxCollider* moverCollider = nullptr;
    engine::RigidBody* moverBody = nullptr;
    Watcher* moverWatcher = nullptr;

    explicit Stage(MoverKind kind) {
        zone = Object::create("Zone");
        zone->setTag("zone");
        zoneCollider = zone->addComponent<engine::BoxCollider>();
        zoneCollider->setSize(glm::vec3(2.f));
        zoneCollider->setTrigger(true);
        zoneWatcher = zone->addComponent<Watcher>("zone");

        mover = Object::create("Mover");
        mover->setTag("bus");
        mover->transform().setPosition({-5, 0, 0});
        moverBody = mover->addComponent<engine::RigidBody>();
        moverBody->isKinematic = kind != MoverKind::Dynamic;
        Object* holder = mover;
        if (kind == MoverKind::KinematicWithChildCollider || kind == MoverKind::KinematicWithChildTrigger) {
            holder = Object::create("Bumper", mover);
            holder->setTag("bumper");
        }
        moverCollider = holder->addComponent<engine::BoxCollider>();
        moverCollider->setTrigger(kind == MoverKind::KinematicWithChildTrigger);
        moverWatcher = mover->addComponent<Watcher>("mover");
    }
    void moveTo(float x) { mover->transform().setPosition({x, 0, 0}); }
};

void steps(testsupport::TestWorld& world, int n) { world.frames(n, engine::Time::physicsStep); }

struct OverlapCase {
    const char* name;
    MoverKind kind;
    std::function<void(Stage&, testsupport::TestWorld&)> run;
    std::vector<std::string> expected;
    int zoneStays;  // -1: not checked
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapEventTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapEventTest, EventsFollowTheRules) {
    testsupport::TestWorld world;
    g_events.clear();
    Stage stage(GetParam().kind);
    GetParam().run(stage, world);
    EXPECT_EQ(g_events, GetParam().expected);
    if (GetParam().zoneStays >= 0) {
        EXPECT_EQ(stage.zoneWatcher->stays, GetParam().zoneStays);
    }
    EXPECT_TRUE(world.errors().empty());
}

const std::vector<std::string> kBegins{"zone begin Mover/bus", "mover begin Zone/zone"};
const std::vector<std::string> kEnds{"zone end Mover/bus", "mover end Zone/zone"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapEventTest,
    testing::Values(
        OverlapCase{"EnterStayLeave", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.moveTo(0);
                        steps(w, 4);
                        s.moveTo(5);
                        steps(w, 3);
                    },
                    join({kBegins, kEnds}), 3},
        OverlapCase{"KinematicMovedThroughByCode", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        for (float x = -3.25f; x < 3.5f; x += 0.5f) {
                            s.moveTo(x);
                            steps(w, 1);
                        }
                    },
                    // Inside at x = -1.25 ... 1.25: six steps, the first a begin.
                    join({kBegins, kEnds}), 5},
        OverlapCase{"SwitchingZoneOffEndsSilentlyAndOnBeginsAgain", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.moveTo(0);
                        steps(w, 2);
                        s.zoneCollider->setEnabled(false);
                        steps(w, 3);
                        s.zoneCollider->setEnabled(true);
                        steps(w, 1);
                    },
                    join({kBegins, kBegins}), 1},
        OverlapCase{"DeactivatingMoverEndsSilently", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.moveTo(0);
                        steps(w, 2);
                        s.mover->setActive(false);
                        steps(w, 2);
                        s.mover->setActive(true);
                        steps(w, 1);
                    },
                    join({kBegins, kBegins}), 1},
        OverlapCase{"DestroyingMoverInCallbackEndsSilently", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.zoneWatcher->duringBegin = [&s](Collider& other) { engine::destroy(&other.object()); };
                        s.moveTo(0);
                        // Five steps in one frame: the mover is gone only at the frame's end.
                        w.frames(1, 5 * engine::Time::physicsStep);
                        steps(w, 2);
                    },
                    {"zone begin Mover/bus"}, 0},
        OverlapCase{"SwitchingZoneOffInItsBeginStopsTheOtherSide", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.zoneWatcher->duringBegin = [&s](Collider&) { s.zoneCollider->setEnabled(false); };
                        s.moveTo(0);
                        steps(w, 3);
                        s.moveTo(5);
                        steps(w, 2);
                    },
                    {"zone begin Mover/bus"}, 0},
        OverlapCase{"ZoneWithoutBodyMovedOntoKinematic", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        steps(w, 2);
                        s.zone->transform().setPosition({-5, 0.5f, 0});
                        steps(w, 2);
                        s.zone->transform().setPosition({0, 0, 0});
                        steps(w, 2);
                    },
                    join({kBegins, kEnds}), 1},
        OverlapCase{"ChildColliderReportsToItsBody", MoverKind::KinematicWithChildCollider,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.moveTo(0);
                        steps(w, 2);
                        s.moveTo(5);
                        steps(w, 1);
                    },
                    {"zone begin Bumper/bumper", "mover begin Zone/zone", "zone end Bumper/bumper",
                     "mover end Zone/zone"},
                    1},
        OverlapCase{"TriggerCarriedByABodyFollowsIt", MoverKind::KinematicWithChildTrigger,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.moveTo(0);
                        steps(w, 2);
                        s.moveTo(5);
                        steps(w, 1);
                    },
                    {"zone begin Bumper/bumper", "mover begin Zone/zone", "zone end Bumper/bumper",
                     "mover end Zone/zone"},
                    1},
        // The barrier rule: a kinematic body made dynamic from the callback
        // falls out of the zone, with no second begin on the way.
        OverlapCase{"ReleasingTheMoverInACallback", MoverKind::Kinematic,
                    [](Stage& s, testsupport::TestWorld& w) {
                        s.zoneWatcher->duringBegin = [&s](Collider&) { s.moverBody->setKinematic(false); };
                        s.moveTo(0);
                        steps(w, 40);
                    },
                    join({kBegins, kEnds}), -1}));

// A dynamic body falling through a static zone: begin, a stay for each step inside, end.
TEST(OverlapEventTest, DynamicBodyFallsThroughStaticZone) {
    testsupport::TestWorld world;
    g_events.clear();
    Stage stage(MoverKind::Dynamic);
    stage.mover->transform().setPosition({0, 3, 0});
    int stepsInside = 0;
    for (int i = 0; i < 60; ++i) {
        steps(world, 1);
        float y = stage.mover->transform().position().y;
        if (std::abs(y) < 1.5f - 1e-3f) ++stepsInside;
    }
    ASSERT_EQ(g_events, join({kBegins, kEnds}));
    // Events come one step after the pose Bullet tested, so allow one step either way.
    EXPECT_NEAR(stage.zoneWatcher->stays, stepsInside - 1, 1);
}

}  // namespace
