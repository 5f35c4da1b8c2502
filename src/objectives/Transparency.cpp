/*
 * Looks up both images itself on creation, overwriting the two registered references, and skips
 * whichever is missing.
 */
#include "objectives/Transparency.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(Transparency)

void Transparency::onCreate() {
    Ione = object().component<engine::Image>();
    engine::Object* first = object().child(0);
    Itwo = first ? first->component<engine::Image>() : nullptr;
    for (engine::Image* image : {Ione.get(), Itwo.get()})
        if (image) image->color.a = opacity;
}
