// invoke TYPE OPERATION [ARG]: the first component of the type in scene
// order, active objects before inactive ones, then the kept objects.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/runtime/DriveRunner.h"
#include "support/TestWorld.h"

namespace {

// Each component logs its own label, so the log tells which of several an invoke reached.
class DriveTag : public engine::Behaviour {
  public:
    std::string label;
    static void describe(engine::TypeBuilder<DriveTag>& t) {
        t.field("label", &DriveTag::label);
        t.op("Say", &DriveTag::Say);
        t.op("SayWith", &DriveTag::SayWith);
        t.op("Sleep", &DriveTag::Sleep);
        t.op("Keep", &DriveTag::Keep);
    }
    void Say() { engine::Log::info(label); }
    void SayWith(const std::string& word) { engine::Log::info(label + " " + word); }
    // Takes this component out of the active ones, so that the next invoke has to go on to
    // another.
    void Sleep() { object().setActive(false); }
    // Lets the object outlive the change to second.json, where it can then be found only among the
    // kept objects.
    void Keep() { object().keepAcrossScenes(); }
};
BUSLINE_COMPONENT(DriveTag)

struct InvokeCase {
    const char* name;
    std::string script;  // after "scene invoke.json" on line 1
    bool passes;
    std::string message;  // a part of the failure message
};
// GoogleTest finds this overload by argument type and prints the script for a failing case instead
// of the struct's raw bytes.
void PrintTo(const InvokeCase& c, std::ostream* os) {
    *os << c.script;
}

class DriveInvoke : public testing::TestWithParam<InvokeCase> {
  protected:
    // Must stay above the runner, whose initialiser takes the runtime from it; members are also
    // destroyed in reverse, so the runner goes first.
    testsupport::TestWorld world;
    engine::DriveRunner runner{*world.runtime, testsupport::testDir() / "platform/runtime/scenes"};
};

TEST_P(DriveInvoke, ReachesTheFirstComponentOfTheType) {
    auto parsed = engine::DriveScript::parse("scene invoke.json\n" + GetParam().script);
    // Stops a case whose script does not parse, since std::get below would throw on the error
    // alternative.
    ASSERT_TRUE(std::holds_alternative<engine::DriveScript>(parsed));
    engine::DriveResult r = runner.run(std::get<engine::DriveScript>(parsed));
    EXPECT_EQ(r.outcome == engine::DriveResult::Outcome::Passed, GetParam().passes) << r.report();
    EXPECT_NE(r.message.find(GetParam().message), std::string::npos) << r.report();
}

// The labels trace the search. Say first reaches deep; after one Sleep it reaches later; after
// two, no active one is left and it reaches asleep. By then deep and later are inactive as well,
// so asleep has to come before both in scene order.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveInvoke,
    testing::Values(
        InvokeCase{"DepthFirstAmongActiveObjects", "invoke DriveTag Say\nexpect log deep", true,
                   ""},
        InvokeCase{"ActiveBeforeInactive",
                   "invoke DriveTag Sleep\ninvoke DriveTag Say\nexpect log later", true, ""},
        InvokeCase{
            "InactiveWhenNoActiveOne",
            "invoke DriveTag Sleep\ninvoke DriveTag Sleep\ninvoke DriveTag Say\nexpect log asleep",
            true, ""},
        InvokeCase{"WithAnArgument", "invoke DriveTag SayWith hello\nexpect log \"deep hello\"",
                   true, ""},
        InvokeCase{"KeptObjectsAfterTheScene",
                   "invoke DriveTag Keep\nscene second.json\ninvoke DriveTag Say\nexpect log deep",
                   true, ""},
        InvokeCase{"NoComponentOfTheType", "invoke Camera Say", false,
                   "no Camera in the scene or the kept objects"},
        InvokeCase{"UnknownOperation", "invoke DriveTag Shout", false,
                   "DriveTag has no operation \"Shout\""},
        InvokeCase{"ArgumentOfTheWrongKind", "invoke DriveTag Say now", false,
                   "takes no argument"}),
    [](const testing::TestParamInfo<InvokeCase>& info) { return info.param.name; });

// A missing operation is caught while parsing, so this needs neither a world nor a runner.
TEST(DriveInvokeScript, NeedsATypeAndAnOperation) {
    auto parsed = engine::DriveScript::parse("invoke DriveTag");
    ASSERT_TRUE(std::holds_alternative<engine::DriveScriptError>(parsed));
    EXPECT_NE(
        std::get<engine::DriveScriptError>(parsed).message.find("invoke TYPE OPERATION [ARG]"),
        std::string::npos);
}

}  // namespace
