/*
 * Turns pointer events into clicks and a tint. onPointer records pointer ids in two sets, those
 * over the button and those that pressed it, and stateColor derives the tint from them and
 * `interactable`. The tint is set again on each update, so fields changed from outside show
 * without any notification.
 */
#include "platform/ui/Button.h"

#include "platform/core/Object.h"

namespace engine {

BUSLINE_COMPONENT(Button)

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("targetGraphic", &Button::targetGraphic);
    t.field("normalColor", &Button::normalColor);
    t.field("highlightedColor", &Button::highlightedColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("onClick", &Button::onClick);
}

Graphic* Button::target() const {
    return targetGraphic ? targetGraphic.get() : object().component<Graphic>();
}

// The same pointer must be in both sets. One that slides off while held stops counting, and counts
// again if it returns before its release.
bool Button::isPressed() const {
    for (int id : pressedBy_)
        if (inside_.count(id)) return true;
    return false;
}

Color Button::stateColor() const {
    if (!interactable) return disabledColor;
    if (isPressed()) return pressedColor;
    if (isHovered()) return highlightedColor;
    return normalColor;
}

void Button::applyTint() {
    if (Graphic* g = target()) g->setTint(stateColor());
}

void Button::onActivate() {
    applyTint();
}

void Button::onUpdate() {
    applyTint();
}

void Button::onDeactivate() {
    inside_.clear();
    pressedBy_.clear();
    // Set directly, since stateColor would give disabledColor for a button that is not
    // interactable.
    if (Graphic* g = target()) g->setTint(normalColor);
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    for (const OperationBinding& binding : onClick) binding.invoke();
    clickListeners.invoke();
}

bool Button::receivesPointer(PointerEventKind kind) const {
    return kind != PointerEventKind::Drag;
}

void Button::onPointer(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
        case PointerEventKind::Enter:
            inside_.insert(event.pointerId);
            break;
        case PointerEventKind::Exit:
            inside_.erase(event.pointerId);
            break;
        case PointerEventKind::Down:
            // Only the press depends on `interactable`; releases and exits are recorded
            // regardless, so no id stays behind when the button is disabled while held.
            if (interactable) pressedBy_.insert(event.pointerId);
            break;
        case PointerEventKind::Up:
            pressedBy_.erase(event.pointerId);
            break;
        case PointerEventKind::Click:
            click();
            break;
        case PointerEventKind::Drag:
            break;
    }
    applyTint();
}

}  // namespace engine
