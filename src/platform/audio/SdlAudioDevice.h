#pragma once
// The system's sound output through SDL2: a mono float device at the mixer's
// rate (SDL converts to what the hardware takes), whose callback pulls from
// the mixer on SDL's audio thread.
#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
  public:
    ~SdlAudioDevice() override;

    // Opens the default output; false with SDL's reason when there is none.
    bool open(int sampleRate, Pull pull, std::string& error) override;
    void close() override;
    std::string name() const override;

    // Samples per callback: about 23 ms at 22050 Hz.
    static constexpr int bufferSamples = 512;

    // The SDL drivers to try, or empty for SDL's own order: with no ALSA
    // device on the machine only the sound servers, because SDL's ALSA driver
    // starts a device-watching thread that its shutdown waits up to a tenth
    // of a second for. A driver the user chose (SDL_AUDIODRIVER) stands.
    static std::string driversToTry(bool hasAlsaDevices, const char* userChoice);

  private:
    static void callback(void* self, uint8_t* stream, int bytes);

    Pull pull_;
    uint32_t device_ = 0;
};

}  // namespace engine
