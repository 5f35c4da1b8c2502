#pragma once
// The level key of each level mode and the raised value past which the
// complete dialog's Next leads to the main menu instead of the mode screen.
#include <optional>
#include <string>

struct LevelProgress {
    int mode;
    const char* key;
    int lastBeforeHome;  // Next goes home when the raised key exceeds this

    // The entry of a mode; none for mode 1 and other values.
    static std::optional<LevelProgress> forMode(int mode);
    static std::optional<LevelProgress> forSelectedMode();

    // The stored index + 1, kept in the 32-bit range.
    int levelNumber() const;
    // Stores index + 1 and returns it (kept in range: the last index stays).
    int raise() const;
    // " " + level number: the dialogs' level line.
    std::string levelText() const;
};
