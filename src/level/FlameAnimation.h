#pragma once
// Cycles four flame pictures on an image, then a wait with the image hidden,
// for ever, 0.03 s of scaled time per step (the flames stop while the game
// is paused). The cycle runs while the object is active.
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class FlameAnimation : public engine::Behaviour {
  public:
    engine::SpriteRef flame1, flame2, flame3, flame4;
    engine::Ref<engine::Image> Flame;
    float time = 0.03f;  // seconds per picture; set to 0.03 when the scene starts

    static void describe(engine::TypeBuilder<FlameAnimation>& t);

    void onActivate() override;

  private:
    engine::Routine cycle();
};
