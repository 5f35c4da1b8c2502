#pragma once
// Every preference key the game uses, with its kind and the default its
// readers pass, in one place. Keys are case-sensitive and used exactly as
// written. Screens talk to each other across scene changes only through these.
#include <array>
#include <optional>
#include <string>

#include "platform/prefs/PrefValue.h"

namespace PrefKeys {

inline constexpr const char* SelectedMode = "SelectedMode";      // int, 1..4
inline constexpr const char* CurrentLevel = "CurrentLevel";      // int, mode 2 level index and progress
inline constexpr const char* CurrentLevel_1 = "CurrentLevel_1";  // int, mode 3
inline constexpr const char* CurrentLevel_2 = "CurrentLevel_2";  // int, mode 4
inline constexpr const char* UserCash = "UserCash";              // int, coins
inline constexpr const char* totalLevels = "totalLevels";        // int, read with 1
inline constexpr const char* SelectedBus = "SelectedBus";        // int, 1..7, read with 1
inline constexpr const char* latestboughtcar = "latestboughtcar";
inline constexpr const char* Controls = "Controls";              // int, 1 wheel, 2 buttons; read with 2
inline constexpr const char* rate_pressed = "rate_pressed";
inline constexpr const char* ShowRateDialog = "ShowRateDialog";  // int, read with 1
inline constexpr const char* AlreadyRated = "AlreadyRated";
inline constexpr const char* get_double_coins = "get_double_coins";
inline constexpr const char* issuccess = "issuccess";
inline constexpr const char* isfail = "isfail";
inline constexpr const char* BusSpeed = "BusSpeed";              // float, m/s
inline constexpr const char* JoyStickValX = "JoyStickValX";      // float
inline constexpr const char* JoyStickValY = "JoyStickValY";      // float
inline constexpr const char* GameId = "GameId";                  // string
inline constexpr const char* PrivacyAccepted = "PrivacyAccepted";
inline constexpr const char* ConsentAd = "ConsentAd";          // int, the consent splash agreed to
inline constexpr const char* CameraView = "CameraView";          // int, 0 chase, 1 cockpit
inline constexpr const char* QualityLevel = "QualityLevel";    // int, the renderer's quality level

// The defaults that readers pass where they pass one.
inline constexpr int TotalLevelsDefault = 1;
inline constexpr int SelectedBusDefault = 1;
inline constexpr int ControlsDefault = 2;
inline constexpr int ShowRateDialogDefault = 1;

// "Bus2Status" .. "Bus7Status": 1 when bus n is owned (bus 1 has no key).
std::string busStatus(int busNumber);

// The level key of a game mode: "CurrentLevel" for 2, "CurrentLevel_1" for 3,
// "CurrentLevel_2" for 4; none for other modes.
std::optional<std::string> levelKeyForMode(int mode);

struct KeyInfo {
    const char* name;
    engine::PrefKind kind;
};
// The fixed keys (without the per-bus status keys), for documentation and checks.
extern const std::array<KeyInfo, 22> all;

}  // namespace PrefKeys
