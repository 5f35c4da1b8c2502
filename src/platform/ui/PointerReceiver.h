#pragma once
// Implemented by components that take pointer events (Button, Slider,
// PointerHandler, Joystick, and game behaviours that want them in C++). An
// event goes to every active, enabled receiver of that kind on the chosen
// object; the object is the first one, from the graphic under the pointer
// up through its parents, with such a receiver (docs/ui.md).
#include "platform/ui/PointerEvent.h"

namespace engine {

class PointerReceiver {
  public:
    virtual ~PointerReceiver() = default;
    // Whether this receiver takes events of `kind`.
    virtual bool receivesPointer(PointerEventKind kind) const = 0;
    // Handles one event.
    virtual void onPointer(PointerEventKind kind, const PointerEvent& event) = 0;
};

}  // namespace engine
