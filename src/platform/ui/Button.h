#pragma once
// A clickable control: a press and a release over it (by the same pointer)
// call its `onClick` bindings, then its C++ click listeners. While
// interactable it tints its target graphic (the Graphic on its own object
// unless `targetGraphic` names one) with highlightedColor under a pointer,
// pressedColor while held and normalColor otherwise; not interactable, it
// shows disabledColor and ignores the pointer but still blocks what is below.
#include <set>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/OperationBinding.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerReceiver.h"

namespace engine {

class Button : public Behaviour, public PointerReceiver {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<OperationBinding> onClick;
    // C++ click handlers, called after the bindings.
    ListenerList<> clickListeners;

    static void describe(TypeBuilder<Button>& t);

    // Clicks the button as a pointer would: bindings and listeners run when it is
    // interactable and active; otherwise nothing happens.
    void click();
    // Whether a pointer holds the button down while over it.
    bool isPressed() const;
    // Whether a pointer is over the button.
    bool isHovered() const { return !inside_.empty(); }
    // The tint the target graphic shows now.
    Color stateColor() const;

    void onActivate() override;
    void onUpdate() override;
    void onDeactivate() override;

    bool receivesPointer(PointerEventKind kind) const override;
    void onPointer(PointerEventKind kind, const PointerEvent& event) override;

  private:
    Graphic* target() const;
    void applyTint();

    std::set<int> inside_;
    std::set<int> pressedBy_;
};

}  // namespace engine
