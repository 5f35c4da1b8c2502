#pragma once
// The level content of "MYgameplay": activates the chosen level of the
// selected mode under `levels_`, hides the native ads, toggles the pause
// panel on the back key and opens the rating link.
#include "platform/core/Registry.h"

class my_level_handler : public engine::Behaviour {
public:
    engine::Ref<engine::Object> levels_;      // child 0, 1, 2: modes 2, 3, 4; one child per level
    engine::Ref<engine::Object> pause_panel;

    static void describe(engine::TypeBuilder<my_level_handler>& t) {
        t.field("levels_", &my_level_handler::levels_);
        t.field("pause_panel", &my_level_handler::pause_panel);
        t.op("yes_open_link", &my_level_handler::yes_open_link);
    }

    void onCreate() override;
    void onActivate() override;
    void onUpdate() override;

    void yes_open_link(const std::string& link_);
};
