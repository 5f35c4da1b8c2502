// The autopilot on the shipped stunt courses takes each ramp at the speed
// the ramp is built for: it brakes down to a take-off speed below what the
// run-up gives, and holds the nitro button up to one above the engine's top
// speed where the course gave nitro.
#include <gtest/gtest.h>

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
    float expect;         // m/s at the lip
};

void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class StuntAutopilotTest : public testing::TestWithParam<RampCase> {};

TEST_P(StuntAutopilotTest, ReachesTheLipAtTheRampsTakeOffSpeed) {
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
    const glm::vec3 lip = ramp->lipPosition();
    const glm::vec3 along = rampObject->transform().forward();
    Autopilot pilot;
    float atLip = -1;
    for (long long frame = 0; frame < 60 * 60 && atLip < 0; ++frame) {
        // The bus's middle over the lip.
        if (glm::dot(bus->transform().position() - lip, along) >= 0) atLip = vehicle->forwardSpeed();
        pilot.step(frame);
        world.frames(1, AutopilotRun::frameTime);
    }
    ASSERT_GE(atLip, 0) << "never reached the lip: " << pilot.status();
    EXPECT_NEAR(atLip, c.expect, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Ramps, StuntAutopilotTest,
    testing::Values(RampCase{"BrakesToASlowTakeOff", 0, "/levels_/Mode4/Level1/Kicker", 9, 9},
                    RampCase{"NitroAboveTopSpeed", 18, "/levels_/Mode4/Level19/Ramp", 0, 24}),
    [](const testing::TestParamInfo<RampCase>& i) { return std::string(i.param.name); });

}  // namespace
