#pragma once
// The main menu: coin balance, Play (to "ModeSelection"), the settings panel
// (control scheme, sound and music switches, the quality picker), the exit
// dialog, the rating dialog and the outside links. The back key closes the
// settings panel, else quits when the exit dialog is up, else opens it.
//
// The quality picker also applies its option: option k is the render quality
// level k (low, medium, high, ultra), stored as "QualityLevel"; the picker
// opens on the level the run is at.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class MainMenuScriptNew : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Object> MainMenuButtons;
    engine::Ref<engine::Object> ExitDialog;
    engine::Ref<engine::Object> RateUsDialog;
    engine::Ref<engine::Object> setting;
    engine::Ref<engine::Object> quality;  // one child per picker option
    int number = 0;
    engine::Ref<engine::Object> bar;

    // The music switch: the background-music behaviours play exactly while it is true.
    static inline bool bg_sound_ = true;

    static void describe(engine::TypeBuilder<MainMenuScriptNew>& t);

    void onStart() override;
    void onUpdate() override;

    void PlayButtonClicked();
    void ButtonsOptionClicked();
    void SteeringOptionClicked();
    void sound_off();
    void sound_on();
    void bg_sound_off();
    void bg_sound_on();
    void left_();
    void right_();
    void ShowExitDialog();
    void QuitButtonClicked();
    void YesButtonClicked();
    void NoButtonClicked();
    void LikeButtonClicked();
    void LaterButtonClicked();
    void privacy_policy();
    void MoreAppsButtonClicked();
    void checkforrateus();
    void xc();
    void NewGameButtonClicked();
    void inhouseAdd();

  private:
    // Shows option `number`; with apply, also sets and stores its level.
    void showQualityOption(bool apply);
    static void show(const engine::Ref<engine::Object>& o, bool on);
    static bool showing(const engine::Ref<engine::Object>& o);
};
