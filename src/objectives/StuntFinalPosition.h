#pragma once
// The stunt course's finish flag: while set, the bus skids with full left
// lock and the handbrake whatever the controls say. The finish trigger comes
// with the stunt course.
class StuntFinalPosition {
public:
    static inline bool isOver = false;
};
