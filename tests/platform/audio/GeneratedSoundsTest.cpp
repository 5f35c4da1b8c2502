// The sounds the build makes in data/sounds/ (tools/soundgen): each one is
// there, readable, of a sensible length and loudness, and starts and ends
// without a click; the music and the engine hum loop without a seam.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "support/TestPaths.h"

namespace {

struct Sound {
    const char* name;
    bool loops;
    double minSeconds, maxSeconds;
};

void PrintTo(const Sound& s, std::ostream* os) {
    *os << s.name;
}

class GeneratedSound : public testing::TestWithParam<Sound> {};

TEST_P(GeneratedSound, IsThereAndPlaysCleanly) {
    const Sound& s = GetParam();
    std::string error;
    auto clip = engine::AudioClip::load(
        testsupport::sourceData() / "sounds" / (std::string(s.name) + ".wav"), s.name, 22050,
        error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GE(clip->seconds(), s.minSeconds);
    EXPECT_LE(clip->seconds(), s.maxSeconds);
    const std::vector<float>& x = clip->samples();
    float peak = 0;
    double energy = 0;
    for (float v : x) {
        peak = std::max(peak, std::fabs(v));
        energy += double(v) * v;
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.9f) << "headroom for mixing";
    EXPECT_GT(std::sqrt(energy / x.size()), 0.05) << "not mostly silence";
    if (s.loops) {
        // The end flows into the start as any two neighbouring samples do.
        float largestStep = 0;
        for (size_t i = 1; i < x.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(x[i] - x[i - 1]));
        EXPECT_LE(std::fabs(x.front() - x.back()), largestStep);
    } else {
        EXPECT_LT(std::fabs(x.front()), 0.01f);
        EXPECT_LT(std::fabs(x.back()), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, GeneratedSound,
    testing::Values(Sound{"buttonclick", false, 0.02, 0.2}, Sound{"GPSound", true, 4, 12},
                    Sound{"DanceMusic", true, 4, 12}, Sound{"LevelCompleteSound", false, 0.8, 3},
                    Sound{"LevelFailsound", false, 0.8, 3}, Sound{"EngineHum", true, 0.5, 3},
                    Sound{"Door", false, 0.3, 2}, Sound{"Coin", false, 0.1, 1},
                    Sound{"Horn", false, 0.3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
