#pragma once
// A marker over the driven bus: follows its x and z at its own height and
// turns with the bus's heading (its own x angle, the bus's y angle, 90 about z).
#include "platform/core/Registry.h"

class CarPointerScript : public engine::Behaviour {
public:
    engine::Ref<engine::Object> CarsParent;
    engine::Ref<engine::Object> SelectedCar;

    static void describe(engine::TypeBuilder<CarPointerScript>& t) {
        t.field("CarsParent", &CarPointerScript::CarsParent);
        t.field("SelectedCar", &CarPointerScript::SelectedCar);
    }

    void onStart() override;
    void onUpdate() override;
};
