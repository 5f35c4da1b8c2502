#pragma once
// The level-complete dialog: shows the level number and the coin balance,
// raises the mode's level key when the player leaves by Next or Home (the
// only place that does), replays the level on Restart and offers doubled
// coins for a rewarded video.
#include <optional>

#include "level/LevelEndDialog.h"

class GameCompleteScript : public LevelEndDialog {
  public:
    engine::Ref<engine::Object> next, restart;

    static void describe(engine::TypeBuilder<GameCompleteScript>& t);

    void NextButtonClicked();
    void HomeButtonClicked();
    void RestartButtonClicked();
    void get_2x_coins();
    void goto_home();
    void goto_restrt();

    engine::Routine load_level();
    engine::Routine load_level_GP();
    engine::Routine load_level_home();

  private:
    // Raises the mode's level key (mode 2 logs the values before and after); none in mode 1.
    std::optional<int> raiseLevelKey();
};
