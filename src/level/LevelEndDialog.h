#pragma once
// What the level-complete and level-failed dialogs share: each time the
// dialog opens it shows the level number (a blank and the mode's level key
// + 1; left alone in mode 1), and each frame the coin balance (a blank and
// "UserCash"), so a reward paid later shows within a frame.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class LevelEndDialog : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> loading;  // loading panel shown by a restart; optional
    engine::Ref<engine::Object> bar;      // progress image of the transitions; optional
    engine::Ref<engine::Text> level_number;
    engine::Ref<engine::Text> total_coins;

    static void describe(engine::TypeBuilder<LevelEndDialog>& t) {
        t.field("loading", &LevelEndDialog::loading);
        t.field("bar", &LevelEndDialog::bar);
        t.field("level_number", &LevelEndDialog::level_number);
        t.field("total_coins", &LevelEndDialog::total_coins);
    }

    void onActivate() override;
    void onUpdate() override;
};
