#pragma once
// The main menu's process-wide music switch: true when the process starts,
// set by the menu's music buttons; the background-music sources follow it
// (bg_sound). The main menu's behaviour itself joins this class.
class MainMenuScriptNew {
public:
    static inline bool bg_sound_ = true;
};
