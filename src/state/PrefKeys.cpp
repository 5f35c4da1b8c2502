/*
 * Builds the keys that depend on a number and defines the table of the fixed ones. Before main()
 * runs, a static initialiser here also hands the three per-frame float channels to the preference
 * store, so that hold needs no call from the game.
 */
#include "state/PrefKeys.h"

#include "platform/prefs/PrefsSystem.h"

namespace PrefKeys {

using engine::PrefKind;

// The per-frame channels between behaviours change at every physics step while
// driving; they go to disk on pause, scene change and quit, not every frame.
[[maybe_unused]] const bool channelsHeld = engine::PrefsSystem::holdInMemory({BusSpeed, JoyStickValX, JoyStickValY});

// The number is not checked: keeping to 2..7 is left to the caller.
std::string busStatus(int busNumber) { return "Bus" + std::to_string(busNumber) + "Status"; }

// Mode 1 and an unset mode 0 both give an empty result, so test it before use.
std::optional<std::string> levelKeyForMode(int mode) {
    switch (mode) {
        case 2: return CurrentLevel;
        case 3: return CurrentLevel_1;
        case 4: return CurrentLevel_2;
        default: return std::nullopt;
    }
}

// An entry too many fails to compile, but one too few leaves a null name at the end.
const std::array<KeyInfo, 22> all = {{
    {SelectedMode, PrefKind::Int},     {CurrentLevel, PrefKind::Int},   {CurrentLevel_1, PrefKind::Int},
    {CurrentLevel_2, PrefKind::Int},   {UserCash, PrefKind::Int},       {totalLevels, PrefKind::Int},
    {SelectedBus, PrefKind::Int},      {latestboughtcar, PrefKind::Int}, {Controls, PrefKind::Int},
    {rate_pressed, PrefKind::Int},     {ShowRateDialog, PrefKind::Int}, {AlreadyRated, PrefKind::Int},
    {get_double_coins, PrefKind::Int}, {issuccess, PrefKind::Int},      {isfail, PrefKind::Int},
    {BusSpeed, PrefKind::Float},       {JoyStickValX, PrefKind::Float}, {JoyStickValY, PrefKind::Float},
    {GameId, PrefKind::String},        {PrivacyAccepted, PrefKind::Int},   {QualityLevel, PrefKind::Int}, {CameraView, PrefKind::Int},
}};

}  // namespace PrefKeys
