#pragma once
// The pause menu's process-wide flag: the game is paused through the pause
// menu (the level timer stops). The menu's behaviour comes with the pause
// menu itself; the level controller and its restarts read and clear the flag.
class PauseMenuScript {
public:
    static inline bool isGamePaused = false;
};
