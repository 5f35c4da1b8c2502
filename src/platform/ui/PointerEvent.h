#pragma once
// One pointer event as UI components receive it (docs/ui.md has the rules
// of who gets which event).
#include <glm/glm.hpp>

namespace engine {

enum class PointerEventKind { Enter, Exit, Down, Drag, Up, Click };

struct PointerEvent {
    int pointerId = 0;             // 0 the mouse, touches their own ids
    glm::vec2 position{0.f};       // screen pixels, bottom-left origin
    glm::vec2 delta{0.f};          // movement since the pointer's previous event
    glm::vec2 pressPosition{0.f};  // where the pointer went down
};

// The hook name a pointer event is reported under when its receiver throws.
const char* pointerEventName(PointerEventKind kind);

}  // namespace engine
