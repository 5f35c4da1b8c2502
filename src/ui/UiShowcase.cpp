/*
 * Feeds the slider's value into the gauge and adds up the joystick's deflection into the marker's
 * position, once per frame; the click count changes only through ButtonClicked().
 */
#include "ui/UiShowcase.h"

#include "platform/audio/Audio.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"

BUSLINE_COMPONENT(UiShowcase)

void UiShowcase::ButtonClicked() {
    engine::Audio::playCue("buttonclick");
    ++clicks_;
    if (clickText) clickText->text = "Clicked " + engine::formatNumber(clicks_) + (clicks_ == 1 ? " time" : " times");
}

void UiShowcase::onUpdate() {
    if (gauge && slider) gauge->setFillAmount(slider->value());
    if (marker && joystick) {
        glm::vec3 p = marker->transform().localPosition();
        // At full stick a 0.02 s frame moves the marker 300 * 0.02 = 6 units.
        glm::vec2 step = glm::vec2(joystick->horizontal(), joystick->vertical()) * markerSpeed *
                         engine::Time::frameTime();
        p.x = glm::clamp(p.x + step.x, -560.f, 560.f);
        p.y = glm::clamp(p.y + step.y, -300.f, 300.f);
        marker->transform().setLocalPosition(p);
    }
}
