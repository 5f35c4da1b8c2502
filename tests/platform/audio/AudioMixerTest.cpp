// The mixer on its own: sums, volumes, the global volume, ramps without
// clicks, clip ends and loops.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

using engine::AudioClip;
using engine::AudioMixer;

namespace {

constexpr int rate = 22050;
// Truncated to whole samples. The tests mix multiples of this to be sure a ramp is over.
const size_t fade = static_cast<size_t>(AudioMixer::fadeSeconds * rate);  // samples of a ramp

std::shared_ptr<const AudioClip> level(float value, size_t frames = rate) {
    return std::make_shared<AudioClip>("level", std::vector<float>(frames, value), rate);
}

std::vector<float> mix(AudioMixer& mixer, size_t count) {
    // Filled with a value far outside the output range, so a sample the mixer adds to or leaves
    // unwritten stands out.
    std::vector<float> out(count, 123.f);
    mixer.mix(out.data(), count);
    return out;
}

// The largest change from one sample to the next.
float largestStep(const std::vector<float>& s, float before = 0) {
    float step = 0;
    for (float v : s) {
        // before starts as the last sample of the previous block, which lets a test include the
        // seam between two mixes. Its default of 0 stands for silence.
        step = std::max(step, std::fabs(v - before));
        before = v;
    }
    return step;
}

// expected is a * volumeA + b * volumeB, times global, with the volumes and the sum limited to 1.
// A volume of 4 on 0.3 counts as 1, so with 0.1 beside it the result is 0.4; 0.8 and 0.7 add up to
// 1.5 and come out as 1.
struct Levels {
    const char* name;
    float a, volumeA, b, volumeB, global;
    float expected;  // steady output
};

void PrintTo(const Levels& l, std::ostream* os) {
    *os << l.name;
}

class MixerLevels : public testing::TestWithParam<Levels> {};

TEST_P(MixerLevels, SumTwoSourcesTimesTheirVolumesAndTheGlobalVolume) {
    const Levels& p = GetParam();
    AudioMixer mixer(rate);
    mixer.setMasterVolume(p.global);
    mix(mixer, 2 * fade);  // the global volume settles first
    mixer.play(level(p.a), p.volumeA, true);
    mixer.play(level(p.b), p.volumeB, true);
    // Both voices start in this block and reach full gain within its first quarter, so the last
    // sample is the steady level.
    std::vector<float> out = mix(mixer, 4 * fade);
    EXPECT_EQ(out[0], 0.f) << "a start comes in from silence";
    EXPECT_NEAR(out.back(), p.expected, 1e-5);
    // The ramps climb without a jump: a voice's gain moves by at most 1 / fade a sample.
    float bound = (std::fabs(p.a) + std::fabs(p.b)) * p.global / fade;
    EXPECT_LE(largestStep(out), bound + 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerLevels,
    testing::Values(Levels{"Sum", 0.25f, 1, 0.5f, 1, 1, 0.75f},
                    Levels{"SourceVolumes", 0.4f, 0.5f, 0.4f, 0.25f, 1, 0.3f},
                    Levels{"OppositeSignsCancel", 0.3f, 1, -0.3f, 1, 1, 0.f},
                    Levels{"GlobalVolumeZeroIsSilent", 0.25f, 1, 0.5f, 1, 0, 0.f},
                    Levels{"SumAboveOneIsClamped", 0.8f, 1, 0.7f, 1, 1, 1.f},
                    Levels{"VolumeAboveOneCountsAsOne", 0.3f, 4, 0.1f, 1, 1, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, StopRampsDownThenTheVoiceEnds) {
    AudioMixer mixer(rate);
    auto a = mixer.play(level(0.5f), 1, true);
    auto b = mixer.play(level(0.25f), 1, true);
    std::vector<float> steady = mix(mixer, 2 * fade);
    // The handle stops counting as playing at once, but the voice stays in the mixer until its
    // fade is mixed. That is why voiceCount is checked only after the next block.
    mixer.stop(a);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));
    std::vector<float> after = mix(mixer, 2 * fade);
    // The gain of the 0.5 voice falls from 1 to 0 over fade samples, so a step is at most 0.5 /
    // fade. Passing the last steady sample includes the moment of the stop itself.
    EXPECT_LE(largestStep(after, steady.back()), 0.5f / fade + 1e-4) << "no click at the stop";
    EXPECT_NEAR(after.back(), 0.25f, 1e-6);
    EXPECT_EQ(mixer.voiceCount(), 1u);

    mixer.setMasterVolume(0);
    std::vector<float> muted = mix(mixer, 2 * fade);
    EXPECT_LE(largestStep(muted, after.back()), 0.25f / fade + 1e-4) << "no click when muting";
    EXPECT_EQ(muted.back(), 0.f);
    EXPECT_TRUE(mixer.isPlaying(b)) << "muted sounds go on";
}

TEST(AudioMixer, AClipWithoutLoopEndsAndALoopingOneWraps) {
    // A rising ramp clip, so a wrap shows as the ramp starting over.
    std::vector<float> ramp(300);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * i / ramp.size();
    auto clip = std::make_shared<AudioClip>("ramp", ramp, rate);

    AudioMixer once(rate);
    auto voice = once.play(clip, 1, false);
    // 100 samples more than the clip holds. The last sample of the clip still comes at full level,
    // so a natural end has no fade, and the rest is silence.
    std::vector<float> out = mix(once, 400);
    EXPECT_FALSE(once.isPlaying(voice));
    EXPECT_EQ(once.voiceCount(), 0u);
    EXPECT_NEAR(out[299], ramp[299], 1e-6);
    EXPECT_EQ(out[300], 0.f);

    AudioMixer looping(rate);
    voice = looping.play(clip, 1, true);
    out = mix(looping, 700);
    EXPECT_TRUE(looping.isPlaying(voice));
    // Starts after the fade-in, where the first pass is still quieter than the clip. The odd step
    // of 37 spreads the checks over the pass.
    for (size_t i = fade + 1; i < 300; i += 37) {
        EXPECT_NEAR(out[i + 300], out[i], 1e-6) << i;
        EXPECT_NEAR(out[i + 300], ramp[i], 1e-6) << i;
    }

    // Switching looping off while playing ends the voice at the end of its pass.
    looping.setLoop(voice, false);
    mix(looping, 300);
    EXPECT_FALSE(looping.isPlaying(voice));
}

TEST(AudioMixer, VolumeChangesRampAndNullClipsDoNotPlay) {
    AudioMixer mixer(rate);
    // 0 is the handle for no voice; a null clip and a clip without samples both get it.
    EXPECT_EQ(mixer.play(nullptr, 1, false), 0u);
    EXPECT_EQ(mixer.play(level(0.5f, 0), 1, false), 0u);
    auto voice = mixer.play(level(0.5f), 1, true);
    std::vector<float> before = mix(mixer, 2 * fade);
    // The level goes from 0.5 to 0.5 * 0.2 = 0.1, along the same kind of ramp as a start or stop.
    mixer.setVolume(voice, 0.2f);
    std::vector<float> after = mix(mixer, 2 * fade);
    EXPECT_NEAR(after.back(), 0.1f, 1e-6);
    EXPECT_LE(largestStep(after, before.back()), 0.5f / fade + 1e-4);
    EXPECT_GT(after[0], 0.1f + 1e-3) << "the change is a ramp, not a jump";
}

}  // namespace
