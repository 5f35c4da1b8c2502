#pragma once
// A mono sample buffer that the sound recipes write notes into. A looping
// buffer wraps: a note that runs past the end continues at the start, so the
// loop has no seam. A one-shot buffer drops what runs past its end.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

class SoundBuffer {
  public:
    SoundBuffer(double seconds, int sampleRate, bool loops);

    int sampleRate() const { return sampleRate_; }
    size_t size() const { return samples_.size(); }
    double seconds() const { return double(samples_.size()) / sampleRate_; }

    // Adds `value` at sample `index`.
    void add(long index, float value);
    // Adds voice(t) for t in [0, length) seconds, starting `start` seconds in.
    template <class Voice>
    void addNote(double start, double length, Voice voice) {
        long first = static_cast<long>(start * sampleRate_ + 0.5);
        long count = static_cast<long>(length * sampleRate_);
        for (long i = 0; i < count; ++i) add(first + i, voice(double(i) / sampleRate_));
    }
    // Scales the buffer so that its largest magnitude is `peak`.
    void normalize(float peak);
    std::vector<float>& samples() { return samples_; }

  private:
    int sampleRate_;
    bool loops_;
    std::vector<float> samples_;
};

// A repeatable white-noise source (xorshift32), -1..1.
class Noise {
  public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967296.0 * 2.0 - 1.0);
    }

  private:
    uint32_t state_;
};

// A one-pole low-pass filter; the high-pass is the input minus it.
class OnePole {
  public:
    OnePole(double cutoffHz, int sampleRate);
    float lowPass(float x) { return y_ += a_ * (x - y_); }
    float highPass(float x) { return x - lowPass(x); }

  private:
    float a_;
    float y_ = 0;
};

}  // namespace soundgen
