#pragma once
// The stunt course's finish, on the bus: entering a volume tagged
// "stuntfinalposition" stops the timer and the follow camera, hides the
// controls, shows the finish banner, locks the bus into a full-lock handbrake
// skid (isOver, read by the driving input), switches the main fail volume
// "stuntfailshow" off, sends the level's analytics event and ends the level
// as won 1 s later through the controller's delayed completion. Barriers
// (tag "barrier") the bus runs into come loose.
#include <string>

#include "platform/core/Registry.h"

class StuntFinalPosition : public engine::Behaviour {
public:
    // Shared by every bus: set once the finish is reached, cleared when a bus starts.
    static inline bool isOver = false;
    engine::Ref<engine::Object> completeText;

    static void describe(engine::TypeBuilder<StuntFinalPosition>& t);

    void onStart() override;
    void onOverlapBegin(engine::Collider& other) override;
    void onContact(engine::Contact& contact) override;

    void GameComplete();
    // The analytics event of a finish in `mode` at stored level `level`; empty for no event.
    static std::string finishEvent(int mode, int level);
};
