#pragma once
// A sound ready for the mixer: mono float samples at the mixer's rate. Clips
// are read from WAV files (any channel count, 16-bit or float, any rate): the
// channels are averaged and the rate converted once, at load.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate)
        : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

    // Makes a clip at `sampleRate` from decoded WAV data (mixed to mono, resampled linearly).
    static std::shared_ptr<const AudioClip> fromWav(std::string name, const WavData& wav,
                                                    int sampleRate);
    // Reads a WAV file; null with `error` set when it cannot be read.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file,
                                                 std::string name, int sampleRate,
                                                 std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return samples_.size(); }
    // Length in seconds.
    double seconds() const { return sampleRate_ > 0 ? double(samples_.size()) / sampleRate_ : 0; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace engine
