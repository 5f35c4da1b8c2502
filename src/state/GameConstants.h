#pragma once
// Process-wide value set by the environment choice; nothing in the game reads it.
class GameConstants {
public:
    static inline int enviormentNo = 1;
};
