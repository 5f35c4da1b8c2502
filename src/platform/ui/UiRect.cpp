/*
 * Describes a UI rectangle's anchors, pivot and size as named fields, and computes its frame anew
 * at each call.
 */
#include "platform/ui/UiRect.h"

#include "platform/ui/UiLayout.h"

namespace engine {

BUSLINE_COMPONENT(UiRect)

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin);
    t.field("anchorMax", &UiRect::anchorMax);
    t.field("pivot", &UiRect::pivot);
    t.field("size", &UiRect::size);
}

UiFrame UiRect::frame() const {
    return UiLayout::frameOf(object());
}

}  // namespace engine
