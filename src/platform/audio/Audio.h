#pragma once
// The game's door to sound: the global volume and the audio cues (the audio
// source on an object found by name, "buttonclick", "GPSound",
// "LevelCompleteSound", "LevelFailsound"). All act on the running engine's
// AudioSystem.
#include <string>

namespace engine {

class Audio {
  public:
    // Sets the global volume: 0 mutes every sound, 1 is full (clamped to 0..1).
    // An error line when no audio system is running.
    static void setGlobalVolume(float volume);
    // The global volume last set (1 at start-up, and when no audio system runs).
    static float globalVolume();
    // Plays the audio source of the active object named `objectName`; false
    // and an error line when there is no such object or it has no source.
    static bool playCue(const std::string& objectName);
    // Stops that source, with the same errors.
    static bool stopCue(const std::string& objectName);
};

}  // namespace engine
