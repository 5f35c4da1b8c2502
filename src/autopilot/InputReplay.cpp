/*
 * Feeds recorded entries to the player's inputs with a cursor that only moves forward, so an entry
 * is given once at most. The frame numbers passed in must rise. A full run counts from 0 and gives
 * each frame's inputs before the engine runs that frame, using the same frame length as the
 * autopilot's own runs.
 */
#include "autopilot/InputReplay.h"

#include "autopilot/AutopilotRun.h"
#include "platform/runtime/Runtime.h"

void InputReplay::step(long long frame) {
    // Needed in frames without entries too, since this is what lifts the finger of an earlier tap.
    inputs_.beginFrame(frame);
    const auto& entries = recording_.entries();
    for (; next_ < entries.size() && entries[next_].frame <= frame; ++next_) {
        const InputRecording::Entry& e = entries[next_];
        // Late entries are dropped, not caught up on: a jump from frame 3 to frame 6 passes over
        // those of 4 and 5.
        if (e.frame < frame) continue;  // a frame that was skipped
        switch (e.kind) {
            case InputRecording::Kind::Race:
                inputs_.race(e.value);
                break;
            case InputRecording::Kind::Steer:
                inputs_.steer(e.value);
                break;
            case InputRecording::Kind::Walk:
                inputs_.walk(e.value, e.ahead);
                break;
            case InputRecording::Kind::Tap:
                inputs_.tap(e.path);
                break;
            case InputRecording::Kind::Press:
            case InputRecording::Kind::Release:
                inputs_.hold(e.path, e.kind == InputRecording::Kind::Press);
                break;
        }
    }
}

long long InputReplay::length() const {
    // Frames count from 0, so a last entry in frame 119 makes 120 frames.
    return recording_.entries().empty() ? 0 : recording_.entries().back().frame + 1;
}

std::string InputReplay::run(engine::Runtime& runtime, long long extraFrames) {
    long long total = length() + extraFrames;
    for (long long frame = 0; frame < total; ++frame) {
        // Only a win ends the replay early; after a failure the remaining frames still run.
        if (AutopilotRun::levelState() == "won") break;
        step(frame);
        runtime.runFrames(1, AutopilotRun::frameTime);
    }
    return AutopilotRun::levelState();
}
