#pragma once
// A highlight list of modes: one entry of `texts`, `symbol` and `anim_ok`
// (one child per entry in each) is shown and animated at a time.
#include "platform/core/Registry.h"

class modes_manager : public engine::Behaviour {
public:
    engine::Ref<engine::Object> texts;
    engine::Ref<engine::Object> symbol;
    engine::Ref<engine::Object> anim_ok;

    static void describe(engine::TypeBuilder<modes_manager>& t) {
        t.field("texts", &modes_manager::texts);
        t.field("symbol", &modes_manager::symbol);
        t.field("anim_ok", &modes_manager::anim_ok);
        t.op("acitve_things", &modes_manager::acitve_things);
    }

    void acitve_things(int number);
};
