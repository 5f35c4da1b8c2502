/*
 * Ties an object's sound to a mixer voice through voice_, where 0 means there is none to control.
 * play(), stop() and the setters look up the current audio system on each call and pass the work
 * to its mixer. Volume and loop are stored even without a voice, for the next play() to use.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace engine {

BUSLINE_COMPONENT(AudioSource)

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_);
    t.field("volume", &AudioSource::volume_);
    t.field("loop", &AudioSource::loop_);
    t.field("playOnActivate", &AudioSource::playOnActivate_);
    t.op("play", &AudioSource::play);
    t.op("stop", &AudioSource::stop);
}

void AudioSource::onActivate() {
    if (playOnActivate_) play();
}

void AudioSource::onDeactivate() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    AudioSystem* audio = AudioSystem::currentOrNull();
    if (!audio) {
        Log::error(object().path() + ": AudioSource cannot play: no audio system is running");
        return;
    }
    auto sound = audio->clip(clip_);
    // The old voice fades out under its own id while the new one ramps up. It is stopped even when
    // the new clip is missing.
    if (voice_) audio->mixer().stop(voice_);
    voice_ = sound ? audio->mixer().play(sound, volume_, loop_) : 0;
}

void AudioSource::stop() {
    if (!voice_) return;
    if (AudioSystem* audio = AudioSystem::currentOrNull()) audio->mixer().stop(voice_);
    // Clearing the id makes a repeated stop(), such as onDestroy() after onDeactivate(), do
    // nothing.
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    AudioSystem* audio = AudioSystem::currentOrNull();
    // voice_ stays set after a clip runs out, so only the mixer can tell whether it still sounds.
    return audio && audio->mixer().isPlaying(voice_);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    if (!voice_) return;
    if (AudioSystem* audio = AudioSystem::currentOrNull())
        audio->mixer().setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (!voice_) return;
    if (AudioSystem* audio = AudioSystem::currentOrNull()) audio->mixer().setLoop(voice_, loop_);
}

}  // namespace engine
