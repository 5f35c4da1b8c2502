/*
 * Takes the place of real output by pulling samples only when told to. advance() turns elapsed
 * time into a whole number of samples, and pull() fetches them in blocks and keeps a copy up to
 * the recording limit.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(double maxRecordedSeconds)
    : maxRecordedSeconds_(std::max(0.0, maxRecordedSeconds)) {}

bool NullAudioDevice::open(int sampleRate, Pull pull, std::string& error) {
    sampleRate_ = sampleRate;
    pull_ = std::move(pull);
    owed_ = 0;
    pulled_ = 0;
    recorded_.clear();
    return true;
}

void NullAudioDevice::close() {
    pull_ = nullptr;
}

void NullAudioDevice::advance(double realSeconds) {
    // Written as a negated comparison so that NaN is turned away too, along with zero and negative
    // times.
    if (!pull_ || !(realSeconds > 0)) return;
    // At 22050 Hz, 0.25 s is 5512.5 samples: the first call pulls 5512 and carries 0.5, the second
    // pulls 5513.
    owed_ += realSeconds * sampleRate_;
    double whole = std::floor(owed_);
    owed_ -= whole;
    pull(static_cast<size_t>(whole));
}

void NullAudioDevice::pull(size_t count) {
    if (!pull_) return;
    const size_t limit = static_cast<size_t>(maxRecordedSeconds_ * sampleRate_);
    buffer_.resize(1024);
    while (count > 0) {
        size_t n = std::min(count, buffer_.size());
        pull_(buffer_.data(), n);
        pulled_ += n;
        count -= n;
        size_t room = limit > recorded_.size() ? limit - recorded_.size() : 0;
        recorded_.insert(recorded_.end(), buffer_.begin(), buffer_.begin() + std::min(n, room));
    }
}

}  // namespace engine
