#pragma once
// Ends the free-mode animation: stop_anim() plays "free mode anim after" on
// the animator taken from its own object when it starts.
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

class free_anim_active : public engine::Behaviour {
public:
    static constexpr const char* afterState = "free mode anim after";
    engine::Ref<engine::Animator> my_anim;

    static void describe(engine::TypeBuilder<free_anim_active>& t) {
        t.field("my_anim", &free_anim_active::my_anim);
        t.op("stop_anim", &free_anim_active::stop_anim);
    }
    void onStart() override;
    void stop_anim();
};
