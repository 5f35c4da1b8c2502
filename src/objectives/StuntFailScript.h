#pragma once
// The stunt course's failure, on the bus: entering a volume tagged
// "stuntfail" stops the timer and the follow camera, shows the failure
// image, halves the time scale and, 1 s of game time later, hands the
// failure to the controller's delayed failed dialog. Reacts once per level.
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class StuntFailScript : public engine::Behaviour {
public:
    bool isgamefail = false;
    engine::Ref<engine::Image> failedimage;

    static void describe(engine::TypeBuilder<StuntFailScript>& t);

    void onStart() override { isgamefail = false; }
    void onOverlapBegin(engine::Collider& other) override;

    void Gameovershow();
};
