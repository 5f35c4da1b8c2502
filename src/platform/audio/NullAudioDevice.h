#pragma once
// An audio device that plays nothing and records what it pulls: the output
// of tests and of the headless runner. It pulls one frame's worth of samples
// each time the frame loop calls advance(), so a run's sound is exact and
// repeatable. Recording stops at a limit (30 s by default); pulling goes on.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(double maxRecordedSeconds = 30);

    bool open(int sampleRate, Pull pull, std::string& error) override;
    void close() override;
    // Pulls realSeconds × the rate samples (fractions carry to the next call).
    void advance(double realSeconds) override;
    std::string name() const override { return "null"; }

    // Pulls `count` samples at once; nothing when closed.
    void pull(size_t count);
    // Samples pulled since open, recorded or not.
    uint64_t samplesPulled() const { return pulled_; }
    // The recorded samples, oldest first.
    const std::vector<float>& recorded() const { return recorded_; }
    void clearRecording() { recorded_.clear(); }

  private:
    Pull pull_;
    int sampleRate_ = 0;
    double maxRecordedSeconds_;
    double owed_ = 0;
    uint64_t pulled_ = 0;
    std::vector<float> recorded_;
    std::vector<float> buffer_;
};

}  // namespace engine
