#pragma once
// The garage camera: orbits the bus, turned by drags from its touch
// controller (1 pixel across: 0.2 degrees of yaw; 1 pixel up: 0.1 degrees
// less pitch) and, half a second after the last drag, slowly spinning by
// itself (1 degree per second).
#include "menus/Orbitable.h"
#include "menus/TouchController.h"

class HangarCamera : public Orbitable {
  public:
    engine::Ref<TouchController> _touchController;
    engine::Ref<engine::Object> _cameraTarget;
    float _camRotationX = 0;  // accumulated yaw
    float _camRotationY = 0;  // accumulated pitch
    float _idleTimer = 0;

    static void describe(engine::TypeBuilder<HangarCamera>& t) {
        auto base = t.as<Orbitable>();
        Orbitable::describe(base);
        t.field("_touchController", &HangarCamera::_touchController);
        t.field("_cameraTarget", &HangarCamera::_cameraTarget);
    }

    void onStart() override;
    void onUpdate() override;
    void ToucheMoved(glm::vec2 delta);
};
