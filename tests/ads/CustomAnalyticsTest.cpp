// Design events: the blank rule, the log lines, and a failure that stays in the log.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/CustomAnalytics.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"
#include "support/TestWorld.h"

namespace {

// Stands in for the analytics service, so that the tests can compare what CustomAnalytics sends
// with what it logs. It keeps the names in order of arrival, or throws when failure holds a text.
// Each test installs its service before logging, and a TestWorld captures the log lines.
class RecordingAnalytics : public engine::AnalyticsService {
  public:
    void designEvent(const std::string& name) override {
        // Thrown before the name is stored, so a failed event leaves no trace in sent.
        if (!failure.empty()) throw std::runtime_error(failure);
        sent.push_back(name);
    }
    std::vector<std::string> sent;
    std::string failure;
};

struct NameCase {
    const char* name;
    const char* given;
    const char* sent;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class DesignEventName : public testing::TestWithParam<NameCase> {};

TEST_P(DesignEventName, BlanksBecomeUnderscores) {
    testsupport::TestWorld world;
    auto analytics = std::make_shared<RecordingAnalytics>();
    engine::Services::setAnalytics(analytics);
    CustomAnalytics::logDesignEvent(GetParam().given);
    // Comparing the whole list also catches an event sent twice.
    EXPECT_EQ(analytics->sent, std::vector<std::string>{GetParam().sent});
    EXPECT_EQ(world.lines(),
              std::vector<std::string>{std::string("Analytics: ") + GetParam().sent});
}

// Each blank is replaced singly, with no trimming or merging: two leading blanks become two
// underscores. A tab stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignEventName,
    testing::Values(NameCase{"EveryBlank", "level complete new 3", "level_complete_new_3"},
                    NameCase{"RunsAndEnds", "  two  blanks ", "__two__blanks_"},
                    NameCase{"NoBlank", "freemode", "freemode"},
                    NameCase{"OnlyBlanksNotOtherSpace", "a\tb", "a\tb"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(DesignEvent, AFailureIsOneErrorLineAndReturns) {
    testsupport::TestWorld world;
    auto analytics = std::make_shared<RecordingAnalytics>();
    analytics->failure = "disk full";
    engine::Services::setAnalytics(analytics);
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("freemode"));
    EXPECT_EQ(world.lines(), std::vector<std::string>{"Analytics: Error in Analytics: disk full"});
    EXPECT_EQ(world.errors().size(), 1u);

    // Starts a new capture, so the list below holds the second failure without the "disk full"
    // line.
    engine::Log::startCapture();
    // Having no service at all ends the same way as a throwing one: one error line and a normal
    // return.
    engine::Services::setAnalytics(nullptr);
    CustomAnalytics::logDesignEvent("freemode");
    EXPECT_EQ(world.errors(),
              std::vector<std::string>{"Analytics: Error in Analytics: no analytics service"});
}

}  // namespace
