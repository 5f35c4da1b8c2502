/*
 * Compares the key's state with held_ on each update and sends a pointer event only when they
 * differ, so a held key gives one press, not one per frame.
 */
#include "platform/ui/KeyHold.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerReceiver.h"

namespace engine {

BUSLINE_COMPONENT(KeyHold)

void KeyHold::onUpdate() {
    const Input& input = Input::current();
    if (!held_ && input.keyHeld(key)) {
        held_ = true;
        send(PointerEventKind::Down);
    } else if (held_ && !input.keyHeld(key)) {
        held_ = false;
        send(PointerEventKind::Up);
    }
}

void KeyHold::onDeactivate() {
    if (!held_) return;
    held_ = false;
    send(PointerEventKind::Up, true);  // the control is hidden now, its handler still lets go
}

void KeyHold::send(PointerEventKind kind, bool hiding) {
    PointerEvent event;
    event.pointerId = -1;  // no pointer: the key
    // When hiding, the active check is skipped, since receivers on the same object may already
    // count as inactive and would miss the release.
    for (Component* c : object().components<Component>())
        if (auto* receiver = dynamic_cast<PointerReceiver*>(c);
            receiver && (hiding || c->isActiveAndEnabled()) && receiver->receivesPointer(kind))
            receiver->onPointer(kind, event);
}

}  // namespace engine
