#pragma once
// Swaps its object with another: hides `mm` each time this object is shown,
// and shows it again each time this object is hidden when `iss` is set.
#include "platform/core/Registry.h"

class Mipmap : public engine::Behaviour {
public:
    engine::Ref<engine::Object> mm;
    bool iss = false;

    static void describe(engine::TypeBuilder<Mipmap>& t) {
        t.field("mm", &Mipmap::mm);
        t.field("iss", &Mipmap::iss);
    }
    void onActivate() override;
    void onDeactivate() override;
};
