// The autopilot on the shipped stunt courses takes each ramp at the speed
// the ramp is built for: it brakes down to a take-off speed below what the
// run-up gives, and holds the nitro button up to one above the engine's top
// speed where the course gave nitro. On the shipped speeds it wins the
// course and the bus lands every jump level (the landing rule: no more
// than 20 degrees of tilt on the whole run, the ramps being 11).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "autopilot/Autopilot.h"
#include "autopilot/AutopilotRun.h"
#include "autopilot/StuntRamp.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestWorld.h"

namespace {

struct RampCase {
    const char* name;
    int level;            // index in mode 4
    const char* ramp;     // path of the ramp
    float takeOffSpeed;   // set on the ramp before the run (0: as shipped)
    float expect;         // m/s at the ramp's foot
    bool wins;            // the course as shipped: won, landing level
};

void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class StuntAutopilotTest : public testing::TestWithParam<RampCase> {};

TEST_P(StuntAutopilotTest, ReachesTheRampAtItsTakeOffSpeed) {
    const RampCase& c = GetParam();
    testsupport::TestWorld world;
    engine::Time::setTimeScale(1);
    engine::Prefs::setInt("SelectedMode", 4);
    engine::Prefs::setInt("CurrentLevel_2", c.level);
    engine::Prefs::setInt("SelectedBus", 1);
    ASSERT_TRUE(world.scenes().loadScene("MYgameplay"));
    world.frames(1, AutopilotRun::frameTime);
    engine::Object* rampObject = world.engine().findPath(c.ramp);
    ASSERT_TRUE(rampObject);
    auto* ramp = rampObject->component<StuntRamp>();
    ASSERT_TRUE(ramp);
    if (c.takeOffSpeed > 0) ramp->takeOffSpeed = c.takeOffSpeed;
    engine::Object* bus = world.engine().find("Cars")->child(0);
    auto* vehicle = bus->component<engine::VehicleController>();
    const glm::vec3 foot = ramp->footPosition();
    const glm::vec3 along = rampObject->transform().forward();
    Autopilot pilot;
    float atFoot = -1, tilt = 0;
    for (long long frame = 0; frame < 60 * 60 && (c.wins ? AutopilotRun::levelState().empty() : atFoot < 0); ++frame) {
        // The front axle (3.8 m ahead of the middle) at the foot of the ramp.
        if (atFoot < 0 && glm::dot(bus->transform().transformPoint({0, 0, 3.8f}) - foot, along) >= 0)
            atFoot = vehicle->forwardSpeed();
        tilt = std::max(tilt, glm::degrees(std::acos(std::clamp(bus->transform().up().y, -1.f, 1.f))));
        pilot.step(frame);
        world.frames(1, AutopilotRun::frameTime);
    }
    ASSERT_GE(atFoot, 0) << "never reached the ramp: " << pilot.status();
    EXPECT_NEAR(atFoot, c.expect, 1.2f);
    if (!c.wins) return;
    EXPECT_EQ(AutopilotRun::levelState(), "won") << pilot.status();
    EXPECT_LT(tilt, 20.f);
}

INSTANTIATE_TEST_SUITE_P(
    Ramps, StuntAutopilotTest,
    testing::Values(RampCase{"BrakesToASlowTakeOff", 0, "/levels_/Mode4/Level1/Kicker", 9, 9, false},
                    RampCase{"NitroAboveTopSpeed", 18, "/levels_/Mode4/Level19/Ramp", 0, 24, true},
                    RampCase{"NitroOverTheLongestGap", 20, "/levels_/Mode4/Level21/Ramp", 0, 26, true}),
    [](const testing::TestParamInfo<RampCase>& i) { return std::string(i.param.name); });

}  // namespace
