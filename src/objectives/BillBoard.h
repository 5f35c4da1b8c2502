#pragma once
// Keeps its object facing the camera: copies the main camera's rotation onto
// it every frame (also while the game is paused). Not the renderer's
// Billboard, which draws a picture.
#include "platform/core/Registry.h"

class BillBoard : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<BillBoard>&) {}
    void onUpdate() override;
};
