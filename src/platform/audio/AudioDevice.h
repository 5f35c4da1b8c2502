#pragma once
// Where the mixed sound goes. A device asks for samples (mono float at the
// mixer's rate) through a pull function: the SDL device on its own audio
// thread, the null device when the frame loop lets time pass.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class AudioDevice {
  public:
    // Fills `out` with `count` samples.
    using Pull = std::function<void(float* out, size_t count)>;

    virtual ~AudioDevice() = default;
    // Starts pulling samples at `sampleRate` (Hz); false with `error` set when
    // there is no device to play on.
    virtual bool open(int sampleRate, Pull pull, std::string& error) = 0;
    // Stops pulling; once it returns the pull function is not called again.
    virtual void close() = 0;
    // `realSeconds` of real time went by (the null device pulls that much;
    // a real device plays on its own clock and ignores it).
    virtual void advance(double realSeconds) {}
    // A short name for the log ("null", "SDL pulseaudio").
    virtual std::string name() const = 0;
};

}  // namespace engine
