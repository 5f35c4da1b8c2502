/*
 * Gives static access to sound: the global volume is kept by the mixer of the running audio
 * system, and cues play or stop the AudioSource of an object found by name. Without an audio
 * system, setting the volume logs an error and reading it gives 1.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Each lookup yields null when the one before it did, so a single test covers them all; with no
// engine the message is the one for a missing object.
AudioSource* cue(const std::string& objectName) {
    Engine* engine = Engine::currentOrNull();
    Object* object = engine ? engine->find(objectName) : nullptr;
    AudioSource* source = object ? object->component<AudioSource>() : nullptr;
    if (!source)
        Log::error("audio cue \"" + objectName + "\": " +
                   (object ? "the object has no AudioSource" : "no active object of that name"));
    return source;
}

}  // namespace

void Audio::setGlobalVolume(float volume) {
    AudioSystem* audio = AudioSystem::currentOrNull();
    if (!audio) {
        Log::error("global volume not set: no audio system is running");
        return;
    }
    audio->mixer().setMasterVolume(volume);
}

float Audio::globalVolume() {
    AudioSystem* audio = AudioSystem::currentOrNull();
    return audio ? audio->mixer().masterVolume() : 1.f;
}

// True means a source was found and told to play, not that sound is heard.
bool Audio::playCue(const std::string& objectName) {
    AudioSource* source = cue(objectName);
    if (source) source->play();
    return source != nullptr;
}

bool Audio::stopCue(const std::string& objectName) {
    AudioSource* source = cue(objectName);
    if (source) source->stop();
    return source != nullptr;
}

}  // namespace engine
