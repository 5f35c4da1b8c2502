/*
 * Maps each pointer event kind to the hook name that PointerRouter::deliver hands to
 * Engine::safeCall along with the call.
 */
#include "platform/ui/PointerEvent.h"

namespace engine {

const char* pointerEventName(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Enter:
            return "onPointerEnter";
        case PointerEventKind::Exit:
            return "onPointerExit";
        case PointerEventKind::Down:
            return "onPointerDown";
        case PointerEventKind::Drag:
            return "onDrag";
        case PointerEventKind::Up:
            return "onPointerUp";
        case PointerEventKind::Click:
            return "onPointerClick";
    }
    // Reached only by a value outside the enumerators.
    return "onPointer";
}

}  // namespace engine
