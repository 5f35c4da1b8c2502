/*
 * Owns the mixer, the output device and the loaded clips, and connects them by giving the device a
 * pull function that calls mixer_.mix(). clip() consults the kept clips and the failed names
 * before it touches the disk. Each frame's real time goes to the device, and quit() starts the
 * fade-outs before it closes the device.
 */
#include "platform/audio/AudioSystem.h"

#include <chrono>
#include <thread>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// A separator or ".." could lead out of the sounds directory, so such names are refused before a
// path is built from them.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

std::unique_ptr<AudioDevice> deviceFor(AudioOutput output) {
    if (output == AudioOutput::System) return std::make_unique<SdlAudioDevice>();
    return std::make_unique<NullAudioDevice>();
}

}  // namespace

AudioSystem::AudioSystem(std::filesystem::path dataDir, AudioOutput output, int sampleRate)
    : AudioSystem(std::move(dataDir), deviceFor(output), sampleRate) {}

AudioSystem::AudioSystem(std::filesystem::path dataDir, std::unique_ptr<AudioDevice> device,
                         int sampleRate)
    : soundsDir_(std::move(dataDir) / "sounds"), mixer_(sampleRate) {
    openDevice(device ? std::move(device) : std::make_unique<NullAudioDevice>());
}

AudioSystem::~AudioSystem() {
    // The pull function uses mixer_, so pulling has to end before the members are destroyed. After
    // quit() this is a second close().
    if (device_) device_->close();
}

void AudioSystem::openDevice(std::unique_ptr<AudioDevice> device) {
    // Captures this, so the system must stay at its address and outlive the pulling. mixer_ is
    // built before the constructor body runs, so a device thread may pull as soon as open() starts
    // it.
    auto pull = [this](float* out, size_t count) { mixer_.mix(out, count); };
    std::string error;
    if (device->open(mixer_.sampleRate(), pull, error)) {
        device_ = std::move(device);
        return;
    }
    Log::info("no sound device (" + error + "); sound is off");
    // The null device's open() always succeeds, so device_ is set once the constructor is done,
    // and frameEnd() and quit() use it unchecked.
    device_ = std::make_unique<NullAudioDevice>();
    device_->open(mixer_.sampleRate(), pull, error);
}

AudioSystem* AudioSystem::currentOrNull() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<AudioSystem>() : nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // A failed name is not tried again, even if the file appears later; addClip() with that name
    // lifts this.
    if (failed_.count(name)) return nullptr;
    std::string error;
    std::shared_ptr<const AudioClip> loaded;
    if (!isPlainName(name)) {
        error = "not a plain file name";
    } else {
        std::filesystem::path file = soundsDir_ / (name + ".wav");
        loaded = AudioClip::load(file, name, mixer_.sampleRate(), error);
        if (!loaded) error = file.string() + ": " + error;
    }
    if (!loaded) {
        failed_.insert(name);
        Log::error("audio clip \"" + name + "\" not loaded: " + error);
        return nullptr;
    }
    clips_[name] = loaded;
    return loaded;
}

void AudioSystem::addClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    failed_.erase(clip->name());
    // std::move is only a cast here, so name() is read before the assignment empties the pointer.
    // Voices already playing a replaced clip keep the old one through their own shared pointer.
    clips_[clip->name()] = std::move(clip);
}

void AudioSystem::frameEnd() {
    device_->advance(Time::realFrameTime());
}

void AudioSystem::quit() {
    mixer_.stopAll();
    // Give a real device time to play the fade-outs before it closes.
    if (!nullDevice()) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    device_->close();
}

}  // namespace engine
