#pragma once
// Where the chosen level sits in the level scene's containers: child 0, 1
// or 2 for modes 2, 3 and 4, then the child numbered by the mode's level key.
#include <cstddef>
#include <optional>

struct LevelSlot {
    size_t modeChild;
    int level;  // 0-based index from the mode's level key
    // The slot of "SelectedMode" and its level key; none in mode 1 and other values.
    static std::optional<LevelSlot> forSelectedMode();
    // The slot of level LEVEL of MODE; none for a mode without levels.
    static std::optional<LevelSlot> of(int mode, int level);
};
