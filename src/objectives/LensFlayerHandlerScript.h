#pragma once
// The light bar of an emergency vehicle: the blue and the red flare take
// turns, each flashing twice (0.1 s on, 0.1 s off, 0.1 s on, 0.2 s dark), so
// one cycle lasts 1 s of game time. The cycle starts once, when the
// behaviour starts; hiding the vehicle ends it and the flares keep their state.
#include "platform/core/Registry.h"
#include "platform/render/LensFlare.h"

class LensFlayerHandlerScript : public engine::Behaviour {
public:
    engine::Ref<engine::LensFlare> car1BL;  // blue
    engine::Ref<engine::LensFlare> car1RL;  // red

    static void describe(engine::TypeBuilder<LensFlayerHandlerScript>& t) {
        t.field("car1BL", &LensFlayerHandlerScript::car1BL);
        t.field("car1RL", &LensFlayerHandlerScript::car1RL);
        t.routine("blueLight", &LensFlayerHandlerScript::blueLight);
        t.routine("redLight", &LensFlayerHandlerScript::redLight);
    }

    void onStart() override;
    engine::Routine blueLight();
    engine::Routine redLight();

private:
    engine::Routine flash(engine::Ref<engine::LensFlare> flare, const char* next);
};
