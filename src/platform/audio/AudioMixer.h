#pragma once
// Our own small mixer: any number of voices (a clip, a volume, looping or
// not) summed into one mono float stream at one sample rate, times the global
// volume, clamped to -1..1. Every start, stop and volume change ramps the gain
// over fadeSeconds so that no step reaches the speaker (no clicks).
//
// The audio device's thread calls mix(); the main thread starts and stops
// voices. Both go through one mutex, held only while a buffer is mixed.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioMixer {
  public:
    using VoiceId = uint32_t;
    static constexpr int defaultSampleRate = 22050;
    // Length of the gain ramps of starts, stops and volume changes.
    static constexpr double fadeSeconds = 0.005;

    explicit AudioMixer(int sampleRate = defaultSampleRate);

    int sampleRate() const { return sampleRate_; }

    // Starts a clip with a volume (clamped to 0..1); its first sample is
    // silent and the gain ramps up. Returns the voice, or 0 for a null or empty clip.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Ramps the voice down and ends it; unknown or finished voices are ignored.
    void stop(VoiceId voice);
    // Ramps every voice down.
    void stopAll();
    // Changes a playing voice's volume (clamped to 0..1), with a ramp.
    void setVolume(VoiceId voice, float volume);
    // Makes a playing voice loop or end at the end of its clip.
    void setLoop(VoiceId voice, bool loop);
    // True from play() until stop() or the end of a clip that does not loop.
    bool isPlaying(VoiceId voice) const;
    // Voices still sounding, the ones fading out included.
    size_t voiceCount() const;

    // Global volume, clamped to 0..1 (the game uses 0 and 1); ramps like a voice.
    void setMasterVolume(float volume);
    float masterVolume() const;

    // Writes `count` mono samples into `out` (the device's thread).
    void mix(float* out, size_t count);

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        size_t position = 0;
        float gain = 0;
        float target = 0;
        bool loop = false;
        bool stopping = false;
        bool finished = false;
    };
    Voice* findLocked(VoiceId voice);
    const Voice* findLocked(VoiceId voice) const;
    void mixVoice(Voice& voice, float* out, size_t count) const;

    int sampleRate_;
    float rampStep_;  // gain change per sample
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterGain_ = 1;
    float masterTarget_ = 1;
};

}  // namespace engine
