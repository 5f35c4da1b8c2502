/*
 * Sums the voices into the caller's buffer while moving each gain towards its target sample by
 * sample. Apart from play(), which adds a voice, the control methods only set targets and flags
 * under the mutex; the ramps themselves run in mix(). A stopped voice therefore stays in the list
 * until mix() has faded it to zero and erased it.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One ramp step of `gain` towards `target`.
float approach(float gain, float target, float step) {
    // Lands exactly on the target instead of overshooting, which the equality tests that end a
    // ramp in mixVoice() and mix() rely on.
    return gain < target ? std::min(gain + step, target) : std::max(gain - step, target);
}

float clampVolume(float v) {
    // NaN would pass through std::clamp, and a NaN target never equals the gain, so its ramp would
    // not end.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

}  // namespace

// At 22050 Hz a fade spans 110.25 samples, so the step is about 0.0091 and a ramp from 0 to 1
// takes 111 samples; smaller changes take proportionally less. The inner max keeps the step from
// exceeding 1.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : defaultSampleRate),
      rampStep_(static_cast<float>(1.0 / std::max(1.0, fadeSeconds * sampleRate_))) {}

AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume,
                                     bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextId_++;
    // 0 means "no voice" to callers, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    v.clip = std::move(clip);
    v.target = clampVolume(volume);
    v.loop = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::findLocked(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::findLocked(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = findLocked(voice)) {
        v->stopping = true;
        v->target = 0;
    }
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        v.stopping = true;
        v.target = 0;
    }
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    // A stopping voice must keep target 0: with another target its gain would not reach 0 and it
    // would not end as stopped.
    if (Voice* v = findLocked(voice); v && !v->stopping) v->target = clampVolume(volume);
}

void AudioMixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = findLocked(voice)) v->loop = loop;
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = findLocked(voice);
    return v && !v->stopping && !v->finished;
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterTarget_ = clampVolume(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterTarget_;
}

// Works in runs that end at the buffer's end, the clip's end or the end of a gain ramp, whichever
// comes first. The caller holds the mutex.
void AudioMixer::mixVoice(Voice& v, float* out, size_t count) const {
    const float* samples = v.clip->samples().data();
    const size_t length = v.clip->frames();
    size_t i = 0;
    while (i < count) {
        // Checked before a run, not after it: a 512-frame clip that exactly fills a 512-sample
        // buffer is marked finished only by the next mix().
        if (v.position >= length) {
            if (!v.loop) {
                v.finished = true;
                return;
            }
            v.position = 0;
        }
        size_t run = std::min(count - i, length - v.position);
        const float* src = samples + v.position;
        float* dst = out + i;
        size_t done = 0;
        // A silent voice still advances, so raising its volume later resumes at the right place in
        // the clip.
        if (v.gain == v.target) {
            // The common case: a steady gain over the whole run.
            if (v.gain != 0.f) {
                const float g = v.gain;
                for (size_t k = 0; k < run; ++k) dst[k] += src[k] * g;
            }
            done = run;
        } else {
            // Gain applied before the step, so a fade-in's first sample is silent.
            for (; done < run && v.gain != v.target; ++done) {
                dst[done] += src[done] * v.gain;
                v.gain = approach(v.gain, v.target, rampStep_);
            }
        }
        i += done;
        v.position += done;
        if (v.stopping && v.gain == 0.f) {
            v.finished = true;
            return;
        }
    }
}

void AudioMixer::mix(float* out, size_t count) {
    std::fill(out, out + count, 0.f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) mixVoice(v, out, count);
    // Erasing waits until the loop over voices_ is done and also releases each finished voice's
    // hold on its clip.
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    size_t i = 0;
    // The global ramp runs once over the summed signal; the loop below takes over at the same i
    // with the settled gain.
    for (; i < count && masterGain_ != masterTarget_; ++i) {
        out[i] *= masterGain_;
        masterGain_ = approach(masterGain_, masterTarget_, rampStep_);
    }
    if (masterGain_ != 1.f)
        for (; i < count; ++i) out[i] *= masterGain_;
    // Clamping comes after the global gain, so two voices summing to 1.6 at a global volume of 0.5
    // come out as 0.8, undistorted.
    for (size_t k = 0; k < count; ++k) out[k] = std::clamp(out[k], -1.f, 1.f);
}

}  // namespace engine
