/*
 * Works the visibility out afresh every frame; an unset reference counts as not shown.
 */
#include "ui/color_set.h"

BUSLINE_COMPONENT(color_set)

void color_set::onUpdate() {
    auto shown = [](const engine::Ref<engine::Object>& o) { return o && o->activeSelf(); };
    if (color_prefeb) color_prefeb->setActive(!shown(car) && !shown(loading1) && !shown(loading2));
}
