#pragma once
// The engine's sound: one mixer, one output device and the clips of
// data/sounds/ (docs/audio.md). With AudioOutput::System it plays through
// SDL; when no sound device opens it says so in one info line and carries
// on with the null device, as tests and the headless runner always do.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/System.h"

namespace engine {

enum class AudioOutput { Null, System };

class AudioSystem : public System {
  public:
    // Clips come from dataDir/sounds; `output` picks the device.
    AudioSystem(std::filesystem::path dataDir, AudioOutput output,
                int sampleRate = AudioMixer::defaultSampleRate);
    // With a device of the caller's; one that fails to open is replaced by the null device.
    AudioSystem(std::filesystem::path dataDir, std::unique_ptr<AudioDevice> device,
                int sampleRate = AudioMixer::defaultSampleRate);
    ~AudioSystem() override;

    // The running engine's audio system, or null when there is none.
    static AudioSystem* currentOrNull();

    AudioMixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }
    // The device when it is the null one (tests read what it recorded), else null.
    NullAudioDevice* nullDevice() { return dynamic_cast<NullAudioDevice*>(device_.get()); }

    // The clip `name` (data/sounds/NAME.wav), read once and kept. Null when
    // it is missing, unreadable or not a plain file name: one error line per name.
    std::shared_ptr<const AudioClip> clip(const std::string& name);
    // Adds or replaces a clip under its name (clips made in code).
    void addClip(std::shared_ptr<const AudioClip> clip);

    // The null device pulls the frame's real time worth of samples.
    void frameEnd() override;
    // Every voice stops and the device closes.
    void quit() override;

  private:
    void openDevice(std::unique_ptr<AudioDevice> device);

    std::filesystem::path soundsDir_;
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::set<std::string> failed_;
};

}  // namespace engine
