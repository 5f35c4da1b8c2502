#pragma once
// The widgets' showcase over the street: a button that counts its clicks in
// a text, a radial gauge that follows a slider and a marker moved by the
// walking joystick. Shows a player and a developer that the UI works.
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

class UiShowcase : public engine::Behaviour {
public:
    engine::Ref<engine::Text> clickText;
    engine::Ref<engine::Image> gauge;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::UiRect> marker;
    float markerSpeed = 300;  // canvas units per second at full stick

    static void describe(engine::TypeBuilder<UiShowcase>& t) {
        t.field("clickText", &UiShowcase::clickText);
        t.field("gauge", &UiShowcase::gauge);
        t.field("slider", &UiShowcase::slider);
        t.field("joystick", &UiShowcase::joystick);
        t.field("marker", &UiShowcase::marker);
        t.field("markerSpeed", &UiShowcase::markerSpeed);
        t.op("ButtonClicked", &UiShowcase::ButtonClicked);
    }

    void onUpdate() override;
    void ButtonClicked();

private:
    int clicks_ = 0;
};
