#pragma once
// The level screen of modes 2 to 4: shows the mode's panel, opens the levels
// 0 through the mode's level key (the lock icons of the rest stay), stores
// the picked level under that key and moves on to the garage. Back (or the
// back key) returns to "ModeSelection".
//
// Lock container of a panel: panel -> first child -> its first child -> its
// second child; one lock icon per level, in level order. `playableLevels`
// (per panel) is how many levels the level scene holds: the locks of levels
// past it stay whatever the key says.
#include <vector>

#include "platform/core/Registry.h"

class LevelSelectionScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> mood_seletion;  // the three mode panels
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Object> bar;
    std::vector<int> playableLevels;

    static void describe(engine::TypeBuilder<LevelSelectionScript>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void LevelButtonClicked(int level);
    void onpopupnewcross();
    void cross();
    void LoadBusSelection();
    void SelectButtonClicked();
    void BackButtonClicked();
    void BackButtonClickednew();

    // The lock container of mode panel `panel`, or null when the layout lacks it.
    engine::Object* lockContainer(int panel) const;

  private:
    engine::Routine WaitforBack();
    engine::Routine LoadBusSelectionLater();
};
