#pragma once
// Turns the primary pointer (first mouse button, or the first finger) into
// three events, late in each frame: a press started (its position in pixels),
// the pointer moved (a tenth of the movement in pixels since the previous
// frame, raised on every frame of a held press after the first) and released
// (once, for a tracked press only).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Registry.h"
#include "platform/ui/ListenerList.h"

class TouchController : public engine::Behaviour {
  public:
    engine::ListenerList<glm::vec2> EventTouchStarted;
    engine::ListenerList<glm::vec2> EventTouchMoved;
    engine::ListenerList<> EventTouchReleased;
    glm::vec2 _delta{0.f};
    glm::vec3 MouseStart{0.f};
    bool FirstClick = true;

    static void describe(engine::TypeBuilder<TouchController>&) {}

    void onStart() override;
    void onAfterUpdate() override;
};
