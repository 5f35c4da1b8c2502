#pragma once
// A finger on the screen in the current frame: its id (stable while it
// stays down), position in pixels from the bottom-left corner, movement
// since the last frame, and phase. An ended finger is reported for one frame.
#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int64_t id = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    TouchPhase phase = TouchPhase::Began;

    // Still on the screen (not ended or cancelled).
    bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace engine
