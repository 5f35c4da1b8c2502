#pragma once
// The level-failed dialog: shows the level number and the coin balance and
// offers Restart (of "MYgameplay", or of "CityStuntMode" by the second form)
// and Home. A lost level changes no key.
#include "level/LevelEndDialog.h"

class GameFailScript : public LevelEndDialog {
  public:
    static void describe(engine::TypeBuilder<GameFailScript>& t);

    void RestartButtonClicked();
    void RestartButtonClicked2();
    void HomeButtonClicked();

    engine::Routine load_level();
    engine::Routine load_level2();
    engine::Routine load_level_home();

  private:
    void restart(const char* routine);
};
