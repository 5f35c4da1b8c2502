/*
 * Turns a mode and its level index into child positions for the level scene.
 */
#include "level/LevelSlot.h"

#include "platform/prefs/Prefs.h"
#include "state/PrefKeys.h"

std::optional<LevelSlot> LevelSlot::forSelectedMode() {
    int mode = engine::Prefs::getInt(PrefKeys::SelectedMode);
    auto key = PrefKeys::levelKeyForMode(mode);
    if (!key) return std::nullopt;
    return of(mode, engine::Prefs::getInt(*key));
}

std::optional<LevelSlot> LevelSlot::of(int mode, int level) {
    if (!PrefKeys::levelKeyForMode(mode)) return std::nullopt;
    // Only modes 2 to 4 get here, so the subtraction cannot wrap; level is passed on unchecked.
    return LevelSlot{static_cast<size_t>(mode - 2), level};
}
