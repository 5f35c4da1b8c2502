/*
 * Takes the pause panel from the scene and hands it to BackKeyPause every frame; the component
 * keeps no pause state of its own.
 */
#pragma once
// Level scenes' back key: toggles the pause panel.
#include "platform/core/Registry.h"

class back_enable : public engine::Behaviour {
public:
    engine::Ref<engine::Object> pause_panel;
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Object> bar;

    static void describe(engine::TypeBuilder<back_enable>& t) {
        t.field("pause_panel", &back_enable::pause_panel);
        t.field("Loading", &back_enable::Loading);
        t.field("bar", &back_enable::bar);
    }

    void onUpdate() override;
};
