/*
 * Turns one pointer's drag into two axes and moves the handle to match. A press claims the stick,
 * later events from that pointer update it, and its release or the component's deactivation frees
 * it.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/UiLayout.h"

namespace engine {

BUSLINE_COMPONENT(Joystick)

void Joystick::describe(TypeBuilder<Joystick>& t) {
    t.field("handle", &Joystick::handle);
    t.field("radius", &Joystick::radius);
    t.field("deadZone", &Joystick::deadZone);
}

bool Joystick::receivesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::Up;
}

void Joystick::onPointer(PointerEventKind kind, const PointerEvent& event) {
    if (kind == PointerEventKind::Down && heldBy_ < 0) heldBy_ = event.pointerId;
    if (event.pointerId != heldBy_) return;
    if (kind == PointerEventKind::Up)
        letGo();
    else
        follow(event.position);
}

void Joystick::follow(glm::vec2 screen) {
    UiFrame frame = UiLayout::frameOf(object());
    auto local = frame.toLocalPoint(screen);
    // Without a local point the axes and handle keep their last values.
    if (!local) return;
    glm::vec2 size = frame.size();
    float r = radius > 0 ? radius : std::min(size.x, size.y) * 0.5f;
    if (r <= 0) return;
    glm::vec2 offset = *local - frame.center();
    float length = glm::length(offset);
    // With radius 50, an offset of (60, 80) has length 100 and shrinks to (30, 40), so the axes
    // read (0.6, 0.8).
    if (length > r) offset *= r / length;
    axes_ = offset / r;
    // Only the axes are zeroed; the handle still shows the small offset.
    if (glm::length(axes_) < deadZone) axes_ = glm::vec2(0.f);
    if (UiRect* h = handle.get()) h->transform().setLocalPosition(glm::vec3(offset, 0.f));
}

void Joystick::letGo() {
    heldBy_ = -1;
    axes_ = glm::vec2(0.f);
    if (UiRect* h = handle.get()) h->transform().setLocalPosition(glm::vec3(0.f));
}

void Joystick::onDeactivate() {
    letGo();
}

}  // namespace engine
