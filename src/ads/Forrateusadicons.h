#pragma once
// Promotion icons in a dialog: while the object is active the icons of
// adiconsown stand in for the objects of dsray, which come back when it is
// deactivated inside a parent panel that is still open.
#include <vector>

#include "platform/core/Registry.h"

class Forrateusadicons : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Object>> adiconsown;
    std::vector<engine::Ref<engine::Object>> dsray;
    engine::Ref<engine::Object> parentpanel;

    static void describe(engine::TypeBuilder<Forrateusadicons>& t) {
        t.field("adiconsown", &Forrateusadicons::adiconsown);
        t.field("dsray", &Forrateusadicons::dsray);
        t.field("parentpanel", &Forrateusadicons::parentpanel);
    }

    void onActivate() override;
    void onDeactivate() override;
};
