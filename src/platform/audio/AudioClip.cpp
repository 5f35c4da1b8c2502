/*
 * Turns decoded WAV samples into one mono stream at the mixer's rate, so that mixing has no
 * channels or rates to convert. load() reads the file and hands the result to fromWav(), which
 * averages the channels of each frame and then, where the rates differ, interpolates between
 * neighbouring frames.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::string name, const WavData& wav,
                                                    int sampleRate) {
    size_t frames = wav.frames();
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < wav.channels; ++c) sum += wav.samples[f * wav.channels + c];
        mono[f] = sum / static_cast<float>(wav.channels);
    }
    if (wav.sampleRate == sampleRate || frames == 0)
        return std::make_shared<AudioClip>(std::move(name), std::move(mono), sampleRate);
    // Linear interpolation is enough for the short effect clips the game uses.
    double step = double(wav.sampleRate) / sampleRate;
    // The last output position stays at or before the last input frame: 4 frames at 44100 Hz for a
    // 22050 Hz mixer give step 2 and floor(3 / 2) + 1 = 2 frames, read at 0 and 2. Empty input has
    // returned above, so frames - 1 cannot wrap.
    size_t outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<float> resampled(outFrames);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = i * step;
        size_t left = static_cast<size_t>(at);
        // The last frame has no right neighbour and is blended with itself.
        size_t right = std::min(left + 1, frames - 1);
        float t = static_cast<float>(at - left);
        resampled[i] = mono[left] + (mono[right] - mono[left]) * t;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(resampled), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file,
                                                 std::string name, int sampleRate,
                                                 std::string& error) {
    WavData wav;
    error = WavFile::read(file, wav);
    if (!error.empty()) return nullptr;
    return fromWav(std::move(name), wav, sampleRate);
}

}  // namespace engine
