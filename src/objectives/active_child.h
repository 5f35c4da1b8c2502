#pragma once
// Shows its own object exactly while `buy` is set active. Once hidden it gets
// no more frames, so it stays hidden until something else shows it.
// `object_` is kept for the scenes; nothing reads it.
#include <vector>

#include "platform/core/Registry.h"

class active_child : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> object_;
    engine::Ref<engine::Object> buy;

    static void describe(engine::TypeBuilder<active_child>& t) {
        t.field("object_", &active_child::object_);
        t.field("buy", &active_child::buy);
    }
    void onUpdate() override;
};
