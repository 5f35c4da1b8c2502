/*
 * Clears the highlight from the whole list, then sets it on one entry, so the previously chosen
 * index need not be remembered. The three parents are matched by child index.
 */
#include "level/modes_manager.h"

#include "platform/anim/Animator.h"

BUSLINE_COMPONENT(modes_manager)

namespace {
void setChildActive(const engine::Ref<engine::Object>& parent, size_t index, bool active) {
    if (!parent) return;
    if (engine::Object* child = parent->child(index)) child->setActive(active);
}

void setAnimator(const engine::Ref<engine::Object>& parent, size_t index, bool enabled) {
    if (!parent) return;
    engine::Object* child = parent->child(index);
    if (!child) return;
    if (auto* animator = child->component<engine::Animator>()) animator->setEnabled(enabled);
}
}  // namespace

void modes_manager::acitve_things(int number) {
    // `texts` sets the length of the list, so without it nothing changes, even in the other two.
    if (!texts) return;
    for (size_t i = 0; i < texts->childCount(); ++i) {
        setChildActive(texts, i, false);
        setChildActive(symbol, i, false);
        setAnimator(anim_ok, i, false);
        // A disabled animator leaves its object at the angle it had reached, so the rotation is
        // put back to none.
        if (anim_ok)
            if (engine::Object* entry = anim_ok->child(i))
                if (engine::Object* first = entry->child(0)) first->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // A negative number clears the highlight and selects nothing; cast to size_t it would become a
    // huge index.
    if (number < 0) return;
    setChildActive(texts, static_cast<size_t>(number), true);
    setChildActive(symbol, static_cast<size_t>(number), true);
    setAnimator(anim_ok, static_cast<size_t>(number), true);
}
