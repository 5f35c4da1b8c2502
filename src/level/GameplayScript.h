#pragma once
// The level controller, one per level scene: waits for the briefing, counts
// the level time down, shows the driving controls by control scheme, ends the
// level as won (paying level number × 2000 coins at once) or lost, runs the
// free-mode ad countdown, and offers restart and pause entry points.
#include <string>
#include <vector>

#include "level/AdTimeHold.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class GameplayScript : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Object>> GameButtons;  // 0 left, 1 right, 2 wheel, then the rest
    engine::Ref<engine::Text> TimeText;
    float LevelTime = 0;
    float currentTime = 0;
    int int2 = 0;
    engine::Ref<engine::Object> GameCompleteDialog;
    engine::Ref<engine::Object> rate_us;
    engine::Ref<engine::Object> bar;
    engine::Ref<engine::Object> GameFailDialog;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::Object> completeText;
    engine::Ref<engine::Object> pausedialouge;
    engine::Ref<engine::Object> nitrobutton;
    engine::Ref<engine::Object> resetbutton;
    bool check = false;
    engine::Ref<engine::AudioSource> nitrobuttonsound;

    static inline bool isGameStarted = false;
    static inline bool isGameComplete = false;
    static inline engine::Ref<GameplayScript> instance;

    static void describe(engine::TypeBuilder<GameplayScript>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onQuit() override;

    void HideGameButtons();
    void ShowGameButtons();
    void ShowGameComplete();
    void ShowAdGameComplete();
    void ShowGameOver();
    void ShowAdGamefail();
    void RestartButtonClicked();
    void RestartButtonClicked_freemode();
    void pausebuttonclicked();
    void beforepause();
    void resumefreemode();
    void trues();
    void NitroButtonClickedDown();
    void NitroButtonClickedUp();
    // "m : ss" of t seconds, truncated: 65.7 -> "1 : 05", 600 -> "10 : 00".
    static std::string ToMinuteSeconds(float time);

private:
    AdTimeHold adTimeHold_;
    void load_freemode();
    void freeModeCountdown();
    static void setButton(const engine::Ref<engine::Object>& button, bool active);
};
