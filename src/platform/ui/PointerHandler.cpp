/*
 * Forwards Down, Drag and Up from the router to two audiences: operations bound in the scene file,
 * which are invoked without the event, and C++ listeners, which receive it.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/core/Object.h"

namespace engine {

BUSLINE_COMPONENT(PointerHandler)

void PointerHandler::describe(TypeBuilder<PointerHandler>& t) {
    t.field("onPointerDown", &PointerHandler::onPointerDown);
    t.field("onDrag", &PointerHandler::onDrag);
    t.field("onPointerUp", &PointerHandler::onPointerUp);
}

PointerHandler& PointerHandler::on(Object& object) {
    // Reusing the existing component keeps the bindings and listeners it already holds.
    if (auto* h = object.component<PointerHandler>()) return *h;
    return *object.addComponent<PointerHandler>();
}

// True for these three kinds even when nothing is bound, so an enabled handler ends the router's
// climb to the parents. A kind added here also needs a case in onPointer.
bool PointerHandler::receivesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::Up;
}

void PointerHandler::onPointer(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Down:
            for (const OperationBinding& b : onPointerDown) b.invoke();
            downListeners.invoke(event);
            break;
        case PointerEventKind::Drag:
            for (const OperationBinding& b : onDrag) b.invoke();
            dragListeners.invoke(event);
            break;
        case PointerEventKind::Up:
            for (const OperationBinding& b : onPointerUp) b.invoke();
            upListeners.invoke(event);
            break;
        default:
            break;
    }
}

}  // namespace engine
