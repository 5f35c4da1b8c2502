// Input scripts as the headless runner plays them: steps run at the start of
// their frame, and a bad step is reported by index without adding any.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "support/TestWorld.h"

using engine::Input;
using nlohmann::json;

namespace {

// Frames count from 1, so a step for frame 2 shows after the second frame has run. The steps need
// not be sorted: the one for frame 3 stands after one for frame 4 and still runs first.
TEST(ScriptedInputTest, StepsRunAtTheStartOfTheirFrame) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    std::string error;
    ASSERT_TRUE(input.scripted().load(json::parse(R"([
        {"frame": 2, "press": "Up"},
        {"frame": 4, "release": "Up"},
        {"frame": 3, "pointer": "down", "position": [10, 20]},
        {"frame": 4, "pointer": "move", "position": [15, 20]},
        {"frame": 5, "pointer": "up"},
        {"frame": 5, "axis": "Horizontal", "value": 0.5}
    ])"),
                                      error))
        << error;
    world.frames(1, 0.1);
    EXPECT_FALSE(input.keyHeld("Up"));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyDown("Up"));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.pointerDown());
    world.frames(1, 0.1);
    EXPECT_TRUE(input.keyUp("Up"));
    // Both steps of frame 4 run, the key release and the move from (10, 20) to (15, 20).
    EXPECT_EQ(input.pointerDelta(), glm::vec2(5, 0));
    world.frames(1, 0.1);
    EXPECT_TRUE(input.pointerUp());
    // A scripted axis takes its value at once, with no ramp as for a key.
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
    EXPECT_EQ(input.scripted().pendingSteps(), 0u);
}

struct BadStep {
    const char* name;
    // Must be well-formed JSON, because json::parse throws on broken text before load is reached;
    // the mistake lies in the content.
    const char* script;
    const char* error;
    friend void PrintTo(const BadStep& c, std::ostream* os) { *os << c.name; }
};

class BadScriptTest : public testing::TestWithParam<BadStep> {};

// The error is compared as a whole text, so a change of wording in the loader has to be made here
// too.
TEST_P(BadScriptTest, IsRefusedWhole) {
    testsupport::TestWorld world;
    Input& input = *world.engine().system<Input>();
    std::string error;
    EXPECT_FALSE(input.scripted().load(json::parse(GetParam().script), error));
    EXPECT_EQ(error, GetParam().error);
    // In the NoFrame case step 0 is good and step 1 is bad, so zero pending steps proves that the
    // good one was not kept.
    EXPECT_EQ(input.scripted().pendingSteps(), 0u);
}

// Step indices in the messages count from 0, while frame numbers count from 1. Unknown keys and
// axes are refused at load, not when their frame comes.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadScriptTest,
    testing::Values(BadStep{"NotAnArray", R"({"frame": 1})",
                            "an input script is a JSON array of steps"},
                    BadStep{"NoFrame", R"([{"frame": 1, "press": "Up"}, {"press": "Up"}])",
                            "step 1: needs \"frame\", a frame number from 1"},
                    BadStep{"UnknownKey", R"([{"frame": 1, "press": "Hyperdrive"}])",
                            "step 0: unknown key \"Hyperdrive\""},
                    BadStep{"PointerWithoutPosition", R"([{"frame": 1, "pointer": "down"}])",
                            "step 0: needs \"position\": [x, y] in pixels"},
                    BadStep{"UnknownAxis", R"([{"frame": 1, "axis": "Roll", "value": 1}])",
                            "step 0: unknown axis \"Roll\""},
                    BadStep{"NoAction", R"([{"frame": 1}])",
                            "step 0: needs one of press, release, pointer, touch, axis"}),
    [](const testing::TestParamInfo<BadStep>& info) { return info.param.name; });

}  // namespace
