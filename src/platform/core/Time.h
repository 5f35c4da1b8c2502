#pragma once
// Frame and physics time (docs/engine-model.md). Scaled time follows the
// global time scale; real time does not. The engine advances these values at
// the start of each frame; everything else only reads them.
#include <cstdint>

namespace engine {

struct TimeState {
    float frameTime = 0, realFrameTime = 0, timeScale = 1;
    double gameTime = 0, realTime = 0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    float physicsBlend = 0;
};

class Time {
public:
    // Scaled seconds of the current frame (realFrameTime × timeScale); inside a
    // physics step, the step's length.
    static float frameTime() { return s_.inPhysicsStep ? physicsStep : s_.frameTime; }
    // Unscaled seconds of the current frame.
    static float realFrameTime() { return s_.realFrameTime; }
    // Global time scale: 1 normal, 0 stopped (no scaled time, no physics steps).
    static float timeScale() { return s_.timeScale; }
    // Sets the global time scale; negative values become 0.
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0.f : scale; }
    // Scaled seconds of one physics step.
    static constexpr float physicsStep = 0.02f;
    // Scaled seconds since the first frame.
    static double gameTime() { return s_.gameTime; }
    // Real seconds since start-up.
    static double realTime() { return s_.realTime; }
    // Frames begun since start-up (the first frame is number 1).
    static uint64_t frameCount() { return s_.frameCount; }
    // How far the frame's time has gone into the next physics step, 0..1 (the
    // leftover of the fixed step); the renderer blends bodies' poses by it.
    static float physicsBlend() { return s_.physicsBlend; }
    // Whether a physics step is running right now.
    static bool inPhysicsStep() { return s_.inPhysicsStep; }

    using State = TimeState;
    // For the engine's frame loop only.
    static State& state() { return s_; }

private:
    static inline State s_{};
};

}  // namespace engine
