#pragma once
// Shows color_prefeb exactly while none of car, loading1 and loading2 is set active.
#include "platform/core/Registry.h"

class color_set : public engine::Behaviour {
public:
    engine::Ref<engine::Object> car;
    engine::Ref<engine::Object> loading1;
    engine::Ref<engine::Object> loading2;
    engine::Ref<engine::Object> color_prefeb;

    static void describe(engine::TypeBuilder<color_set>& t) {
        t.field("car", &color_set::car);
        t.field("loading1", &color_set::loading1);
        t.field("loading2", &color_set::loading2);
        t.field("color_prefeb", &color_set::color_prefeb);
    }
    void onUpdate() override;
};
