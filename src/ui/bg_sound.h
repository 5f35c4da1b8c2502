#pragma once
// Background music that follows the main menu's music switch: its own audio
// source is switched on exactly while MainMenuScriptNew::bg_sound_ is true.
#include "platform/core/Registry.h"

class bg_sound : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<bg_sound>&) {}
    void onUpdate() override;
};
