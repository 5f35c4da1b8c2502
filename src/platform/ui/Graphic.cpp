/*
 * Registers a graphic's base fields and multiplies colour by tint per channel: alpha 0.5 under
 * tint 0.5 draws at 0.25.
 */
#include "platform/ui/Graphic.h"

namespace engine {

BUSLINE_COMPONENT(Graphic)

void Graphic::describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

glm::vec4 Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

}  // namespace engine
