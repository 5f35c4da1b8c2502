#pragma once
// Makes its own image and its first child's image see-through (opacity 0.6,
// colour kept), once, when created; later colour changes are left alone.
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class Transparency : public engine::Behaviour {
public:
    static constexpr float opacity = 0.6f;
    engine::Ref<engine::Image> Ione;
    engine::Ref<engine::Image> Itwo;

    static void describe(engine::TypeBuilder<Transparency>& t) {
        t.field("Ione", &Transparency::Ione);
        t.field("Itwo", &Transparency::Itwo);
    }
    void onCreate() override;
};
