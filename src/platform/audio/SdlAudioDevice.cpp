#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/QuietStderr.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(int sampleRate, Pull pull, std::string& error) {
    close();
    QuietStderr quiet;  // the sound libraries' own complaints; the caller logs one line
    std::error_code ignored;
    std::string drivers = driversToTry(std::filesystem::exists("/dev/snd", ignored), std::getenv("SDL_AUDIODRIVER"));
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    pull_ = std::move(pull);
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = bufferSamples;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to the hardware's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        pull_ = nullptr;
        // SDL's audio stays initialised: shutting it down after a failed open
        // blocks for up to a tenth of a second, and SDL_Quit ends it at exit.
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ == 0) return;
    // Waits for a running callback; none comes after it.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    pull_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::driversToTry(bool hasAlsaDevices, const char* userChoice) {
    if ((userChoice && *userChoice) || hasAlsaDevices) return {};
    return "pipewire,pulseaudio";
}

std::string SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL ") + (driver ? driver : "audio");
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->pull_(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace engine
