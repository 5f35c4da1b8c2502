#pragma once
// The pause menu on the pause panel: stops the game (isGamePaused, time
// scale 0), switches the control scheme between the steering wheel and the
// left and right buttons (stored under "Controls" for later levels too), and
// leads back into the level with a short shrink of the panel in real time,
// to a restart of the level, or to the main menu.
#include "platform/core/Registry.h"

class PauseMenuScript : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> PauseDialog;
    engine::Ref<engine::Object> bar;  // progress image of the Home transition; optional
    engine::Ref<engine::Object> buttonsTick, steeringTick;
    engine::Ref<engine::Object> LeftButton, RightButton;
    engine::Ref<engine::Object> Steering;

    static inline bool isGamePaused = false;

    static void describe(engine::TypeBuilder<PauseMenuScript>& t);

    void onStart() override;

    void PauseButtonClicked();
    void ShowPauseDailog();
    void HidePauseDialog();
    void ResumeButtonClicked();
    void ButtonsOptionClicked();
    void SteeringOptionClicked();
    void RestartButtonClicked();
    void HomeButtonClicked();
    void onresumefreemode();
    void load_level();
    void load_level_GP();
    // Completion calls of the resume tweens.
    void off_pause();
    void on_com();
};
