#pragma once
// A sound on an object: a clip from data/sounds/ by name, a volume, looping,
// and "play when switched on". Switching the source off (or its object)
// stops it; so does destroying it with its scene. Fields in scene files:
// "clip", "volume" (0..1), "loop", "playOnActivate"; operations "play" and
// "stop" (docs/audio.md).
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Registry.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    static void describe(TypeBuilder<AudioSource>& t);

    // Plays when playOnActivate is set.
    void onActivate() override;
    // Stops the sound.
    void onDeactivate() override;
    void onDestroy() override;

    // Starts the clip from its beginning; a sound of this source that is
    // still playing fades out. Nothing happens while the source or its object
    // is switched off; a missing clip is an error line (once per name).
    void play();
    // Fades the sound out; nothing when it is not playing.
    void stop();
    // True from play() until stop(), the end of a clip that does not loop, or switching off.
    bool isPlaying() const;

    const std::string& clip() const { return clip_; }
    // Sets the clip name; the next play() uses it.
    void setClip(const std::string& name) { clip_ = name; }
    float volume() const { return volume_; }
    // Sets the volume (clamped to 0..1); a playing sound follows at once.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    // Sets looping; a playing sound follows at once.
    void setLoop(bool loop);
    bool playOnActivate() const { return playOnActivate_; }
    void setPlayOnActivate(bool on) { playOnActivate_ = on; }

  private:
    std::string clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnActivate_ = false;
    AudioMixer::VoiceId voice_ = 0;
};

}  // namespace engine
