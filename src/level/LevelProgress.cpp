/*
 * Finds a mode's entry in one constant table and derives both the shown number and the raised
 * index from levelNumber(), so the two share its clamp.
 */
#include "level/LevelProgress.h"

#include <array>

#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "state/Int32Range.h"
#include "state/PrefKeys.h"

namespace {
constexpr std::array<LevelProgress, 3> table = {{
    {2, PrefKeys::CurrentLevel, 10},
    {3, PrefKeys::CurrentLevel_1, 10},
    {4, PrefKeys::CurrentLevel_2, 20},
}};
}  // namespace

std::optional<LevelProgress> LevelProgress::forMode(int mode) {
    for (const LevelProgress& p : table)
        if (p.mode == mode) return p;
    return std::nullopt;
}

std::optional<LevelProgress> LevelProgress::forSelectedMode() {
    return forMode(engine::Prefs::getInt(PrefKeys::SelectedMode));
}

int LevelProgress::levelNumber() const {
    // Added as long long, so a stored 2147483647 is clamped instead of overflowing int.
    return Int32Range::clamp(engine::Prefs::getInt(key) + 1LL);
}

// Each call moves the stored index on: 4 becomes 5, and a second call makes it 6.
int LevelProgress::raise() const {
    int raised = levelNumber();
    engine::Prefs::setInt(key, raised);
    return raised;
}

std::string LevelProgress::levelText() const {
    return " " + engine::formatNumber(levelNumber());
}
