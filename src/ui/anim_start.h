#pragma once
// A press that plays a named animation: anim_start_() switches on
// object_anim's animator and plays anim_name on this object's animator.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

class anim_start : public engine::Behaviour {
public:
    engine::Ref<engine::Object> object_anim;
    std::string anim_name;
    engine::Ref<engine::Animator> anim_;

    static void describe(engine::TypeBuilder<anim_start>& t) {
        t.field("object_anim", &anim_start::object_anim);
        t.field("anim_name", &anim_start::anim_name);
        t.field("anim_", &anim_start::anim_);
        t.op("anim_start_", &anim_start::anim_start_);
    }
    void anim_start_();
};
