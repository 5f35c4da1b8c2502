#pragma once
// Pointer press, drag and release on any graphic: put it on the graphic's
// object (or a parent) and bind operations, each with its optional argument,
// in the scene file, or listen from C++ for the event itself (a steering
// wheel reading the drag position). Bindings run before listeners.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/OperationBinding.h"
#include "platform/core/Registry.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerReceiver.h"

namespace engine {

class PointerHandler : public Behaviour, public PointerReceiver {
  public:
    std::vector<OperationBinding> onPointerDown;
    std::vector<OperationBinding> onDrag;
    std::vector<OperationBinding> onPointerUp;
    ListenerList<const PointerEvent&> downListeners;
    ListenerList<const PointerEvent&> dragListeners;
    ListenerList<const PointerEvent&> upListeners;

    static void describe(TypeBuilder<PointerHandler>& t);

    // The object's pointer handler, added when it has none.
    static PointerHandler& on(Object& object);

    bool receivesPointer(PointerEventKind kind) const override;
    void onPointer(PointerEventKind kind, const PointerEvent& event) override;
};

}  // namespace engine
