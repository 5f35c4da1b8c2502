#pragma once
// The mode screen: stores the picked mode under "SelectedMode" and moves on,
// mode 1 to the garage, modes 2 to 4 to the level screen; Back (or the back
// key, which also shows the loading panel) returns to "MainMenu". Entering
// the screen stores mode 2.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class ModeSelectionScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Object> bar;
    engine::Ref<engine::Text> coins;

    static void describe(engine::TypeBuilder<ModeSelectionScript>& t);

    void onActivate() override;
    void onUpdate() override;

    void cityStuntMode();
    void StuntMode();
    void mood3();
    void mood4();
    void onmodecross();
    void backbuttonclicked();

  private:
    void pickMode(int mode);
    engine::Routine load(const char* scene);
};
