#pragma once
// The on-screen steering wheel: turned by dragging around its centre, it
// springs back when released, shows its angle by rotating its rectangle and
// sends angle / maximumSteeringAngle to the bus's input every frame.
#include "platform/core/Registry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRect.h"

class SteeringWheel : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> UI_Element;
    engine::Ref<engine::UiRect> rectT;
    glm::vec2 centerPoint{0.f};
    float maximumSteeringAngle = 200;  // degrees each way
    float wheelReleasedSpeed = 300;    // degrees per second back to the centre
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;
    engine::Ref<engine::Object> InputController;

    static void describe(engine::TypeBuilder<SteeringWheel>& t) {
        t.field("UI_Element", &SteeringWheel::UI_Element);
        t.field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle);
        t.field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed);
        t.field("InputController", &SteeringWheel::InputController);
    }

    void onStart() override;
    void onUpdate() override;

    void pressed(glm::vec2 pointer);
    void dragged(glm::vec2 pointer);
    void released(glm::vec2 pointer);
    // Unsigned angle in degrees (0..180) between the screen's up and centre -> pointer.
    float pointerAngle(glm::vec2 pointer) const;
};
