// Mixing 16 looping sources for one second of sound (22050 samples at the
// mixer's rate), in the 512-sample buffers the SDL device asks for.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace {

std::shared_ptr<const engine::AudioClip> tone(double hz, double seconds) {
    const int rate = engine::AudioMixer::defaultSampleRate;
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * static_cast<float>(std::sin(6.283185307 * hz * i / rate));
    return std::make_shared<engine::AudioClip>("tone", std::move(s), rate);
}

void MixSixteenSourcesForOneSecond(benchmark::State& state) {
    engine::AudioMixer mixer;
    // Clips of different lengths, so the loops wrap at different points.
    for (int i = 0; i < 16; ++i)
        mixer.play(tone(110.0 * (i + 1), 0.3 + 0.1 * i), 0.05f + 0.05f * (i % 4), true);
    const size_t second = static_cast<size_t>(mixer.sampleRate());
    std::vector<float> buffer(512);
    for (auto _ : state) {
        for (size_t done = 0; done < second; done += buffer.size())
            mixer.mix(buffer.data(), std::min(buffer.size(), second - done));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * second * 16));
}
BENCHMARK(MixSixteenSourcesForOneSecond)->Unit(benchmark::kMicrosecond);

// The same with every source stopped and started again each buffer, so
// most samples go through the start and stop ramps.
void MixSixteenSourcesRestartingEveryBuffer(benchmark::State& state) {
    engine::AudioMixer mixer;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (int i = 0; i < 16; ++i) clips.push_back(tone(110.0 * (i + 1), 0.5));
    std::vector<engine::AudioMixer::VoiceId> voices;
    for (auto& c : clips) voices.push_back(mixer.play(c, 0.1f, true));
    const size_t second = static_cast<size_t>(mixer.sampleRate());
    std::vector<float> buffer(512);
    for (auto _ : state) {
        for (size_t done = 0; done < second; done += buffer.size()) {
            for (size_t i = 0; i < voices.size(); ++i) {
                mixer.stop(voices[i]);
                voices[i] = mixer.play(clips[i], 0.1f, true);
            }
            mixer.mix(buffer.data(), std::min(buffer.size(), second - done));
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(MixSixteenSourcesRestartingEveryBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
