// The per-frame channels "BusSpeed", "JoyStickValX" and "JoyStickValY" stay in
// memory from frame to frame while every other change is committed at the end
// of its frame; they reach the disk when the game pauses, changes scene or quits.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"
#include "support/TestWorld.h"

namespace {

struct FlushCase {
    const char* name;
    std::function<void(testsupport::TestWorld&)> act;
};

void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }

class FrameChannels : public testing::TestWithParam<FlushCase> {};

// What the file holds, read by a second store on the same folder.
std::optional<engine::PrefEntry> onDisk(const testsupport::TestWorld& world, const char* key) {
    return engine::PrefStore(world.persistent.path).entry(key);
}

TEST_P(FrameChannels, StayInMemoryEveryFrameAndReachTheDiskWhen) {
    testsupport::TestWorld world;
    for (int frame = 1; frame <= 5; ++frame) {
        engine::Prefs::setFloat(PrefKeys::BusSpeed, 2.5f * static_cast<float>(frame));
        engine::Prefs::setFloat(PrefKeys::JoyStickValX, 0.1f * static_cast<float>(frame));
        engine::Prefs::setFloat(PrefKeys::JoyStickValY, -0.5f);
        engine::Prefs::setInt(PrefKeys::UserCash, 100 * frame);
        world.frames(1, 1.0 / 60);
        // A reward is on disk at the end of its frame; the channels are not.
        EXPECT_EQ(onDisk(world, PrefKeys::UserCash)->value, std::to_string(100 * frame));
        EXPECT_FALSE(onDisk(world, PrefKeys::BusSpeed));
        EXPECT_FALSE(onDisk(world, PrefKeys::JoyStickValX));
        EXPECT_FALSE(onDisk(world, PrefKeys::JoyStickValY));
    }
    // Readers in the game still see the latest values at once.
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat(PrefKeys::BusSpeed), 12.5f);

    GetParam().act(world);
    ASSERT_TRUE(onDisk(world, PrefKeys::BusSpeed));
    EXPECT_EQ(onDisk(world, PrefKeys::BusSpeed)->value, "12.5");
    EXPECT_EQ(onDisk(world, PrefKeys::JoyStickValX)->value, "0.5");
    EXPECT_EQ(onDisk(world, PrefKeys::JoyStickValY)->value, "-0.5");
    engine::Time::setTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChannels,
    testing::Values(FlushCase{"the game pauses",
                              [](testsupport::TestWorld& world) {
                                  engine::Time::setTimeScale(0);
                                  world.frames(1, 1.0 / 60);
                              }},
                    FlushCase{"the scene changes",
                              [](testsupport::TestWorld& world) {
                                  auto file = world.persistent.path / "Next.json";
                                  std::ofstream(file) << R"({ "name": "Next", "objects": [] })";
                                  ASSERT_TRUE(world.scenes().loadSceneFile(file));
                              }},
                    FlushCase{"the game quits", [](testsupport::TestWorld& world) { world.runtime->quit(); }}),
    [](const testing::TestParamInfo<FlushCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
