// The guidance arrow through a level's goals, driving and on foot: the
// hotel's entrance, a fine still to hand (from the bus, then over the
// walker), the bus once the fine is handed, the attendant for the guest, the
// bus for the valet and the final bay once he drives.
#include <gtest/gtest.h>

#include <cmath>

#include "CourseFixture.h"
#include "objectives/ChallanPositionScript.h"
#include "objectives/ExitCarScript.h"
#include "objectives/GoalPointer.h"
#include "objectives/PlayerSitInCar.h"

namespace {

struct Pointer : CourseFixture {
    Pointer() : CourseFixture(1, "objectives/OnFootCourse.json") { steps(30); }
    ExitCarScript& exit() const { return *at("/OnFoot")->component<ExitCarScript>(); }
    engine::Object* arrow() const { return at("/GoalPointer/Arrow"); }
    // The arrow shows, floats `height` over `over` and heads for `goal`.
    void expectPointing(const char* over, const char* goal, float height) {
        SCOPED_TRACE(std::string(over) + " -> " + goal);
        steps(1);
        bool onFoot = false;
        EXPECT_EQ(GoalPointer::target(onFoot), at(goal));
        ASSERT_TRUE(arrow()->activeInHierarchy());
        engine::Transform& t = at("/GoalPointer")->transform();
        glm::vec3 from = at(over)->transform().position();
        EXPECT_NEAR(t.position().y, from.y + height, 1e-3);
        EXPECT_NEAR(glm::length(glm::vec2(t.position().x - from.x, t.position().z - from.z)), 0, 1e-3);
        glm::vec3 to = at(goal)->transform().position() - from;
        glm::vec3 heading = t.forward();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(heading.x, heading.z)), glm::normalize(glm::vec2(to.x, to.z))), 0.999f);
    }
};

TEST(GoalPointer, FollowsTheGoalsDrivingAndOnFoot) {
    Pointer f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    f.place(*f.bus(1), 5, -20);
    f.expectPointing("/Cars/Bus1", "/Entrance", 5);
    f.at("/HotelPath")->setActive(false);  // the bus was frozen at the entrance
    f.expectPointing("/Cars/Bus1", "/FinePoint", 5);

    f.exit().ExitCarClicked();
    f.at("/Walker")->transform().setPosition({-10, 0, -30});
    f.expectPointing("/Walker", "/FinePoint", 2.6f);
    EXPECT_NEAR(f.at("/GoalPointer")->transform().localScale().x, 0.5f, 1e-4) << "a smaller arrow over the walker";
    f.at("/FinePoint")->component<ChallanPositionScript>()->DialougeBoxFalse();  // the fine handed
    f.expectPointing("/Walker", "/Cars/Bus1", 2.6f);

    // The hotel: the guest walks to the attendant, the valet back to the bus.
    f.at("/Walker")->setActive(false);
    f.exit().player = f.at("/Guest");
    f.at("/Guest")->setActive(true);
    f.at("/BoyPath")->setActive(true);
    f.expectPointing("/Guest", "/Attendant", 2.6f);
    f.at("/Guest")->setActive(false);
    f.at("/BoyPath")->setActive(false);
    f.exit().player = f.at("/Valet");
    f.at("/Valet")->setActive(true);
    f.at("/FinalPath")->setActive(true);
    f.expectPointing("/Valet", "/Cars/Bus1", 2.6f);
    f.at("/Valet")->component<PlayerSitInCar>()->EnterButtonClicked();
    f.expectPointing("/Cars/Bus1", "/FinalBay", 5);
    EXPECT_NEAR(f.at("/GoalPointer")->transform().localScale().x, 1.f, 1e-4);

    f.at("/FinalPath")->setActive(false);  // parked: nothing left
    f.steps(1);
    EXPECT_FALSE(f.arrow()->activeInHierarchy());
}

}  // namespace
