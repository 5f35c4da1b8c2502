#pragma once
// Plays a recording of a player's inputs back into the running level, each
// entry in the frame it was given, through the same player paths as the
// autopilot (PlayerInputs), without looking at the level at all.
#include "autopilot/InputRecording.h"
#include "autopilot/PlayerInputs.h"

namespace engine {
class Runtime;
}

class InputReplay {
public:
    explicit InputReplay(const InputRecording& recording) : recording_(recording) {}

    // Gives the inputs of `frame` (frames numbered from 0, one call per frame, in order).
    void step(long long frame);
    // Frames of the recording: one past its last entry.
    long long length() const;
    // Replays from the next frame on, 1/60 s a frame, and then `extraFrames`
    // more; stops early once the level is won. Returns AutopilotRun::levelState() at the end.
    std::string run(engine::Runtime& runtime, long long extraFrames);

private:
    const InputRecording& recording_;
    PlayerInputs inputs_;
    size_t next_ = 0;
};
