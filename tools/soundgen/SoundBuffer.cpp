/*
 * Mixes notes by summing them into a buffer of fixed length, then scales the whole by its loudest
 * sample, so normalize belongs after the last add.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

SoundBuffer::SoundBuffer(double seconds, int sampleRate, bool loops)
    : sampleRate_(sampleRate),
      loops_(loops),
      samples_(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.f) {}

void SoundBuffer::add(long index, float value) {
    long n = static_cast<long>(samples_.size());
    if (n == 0) return;
    // The remainder of a negative index is negative, hence the second step: with n = 100, -1
    // becomes 99.
    if (loops_) index = ((index % n) + n) % n;
    if (index < 0 || index >= n) return;
    samples_[static_cast<size_t>(index)] += value;
}

void SoundBuffer::normalize(float peak) {
    float largest = 0;
    for (float s : samples_) largest = std::max(largest, std::fabs(s));
    // Silence has no peak to divide by.
    if (largest <= 0) return;
    float gain = peak / largest;
    for (float& s : samples_) s *= gain;
}

OnePole::OnePole(double cutoffHz, int sampleRate)
    : a_(static_cast<float>(1.0 - std::exp(-6.283185307179586 * cutoffHz / sampleRate))) {}

}  // namespace soundgen
