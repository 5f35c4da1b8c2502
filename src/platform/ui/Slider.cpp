/*
 * Keeps a number within a range and ties it to a fill, a handle and pointer input. A press or drag
 * becomes a fraction of the track in onPointer and passes through setNormalizedValue to set(),
 * where the setters meet: it clamps, moves the visuals and then notifies if asked. Reads clamp as
 * well, because the range is public and value_ can be loaded without going through set().
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/UiLayout.h"

namespace engine {

BUSLINE_COMPONENT(Slider)

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("value", &Slider::value_);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("direction", &Slider::direction,
            {{"LeftToRight", SliderDirection::LeftToRight},
             {"RightToLeft", SliderDirection::RightToLeft},
             {"BottomToTop", SliderDirection::BottomToTop},
             {"TopToBottom", SliderDirection::TopToBottom}});
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("interactable", &Slider::interactable);
    t.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::clamp(float value) const {
    // std::clamp needs its bounds in order, so a range with minValue above maxValue is sorted
    // first; NaN falls back to the lower bound.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::isnan(value) ? lo : std::clamp(value, lo, hi);
}

float Slider::value() const {
    return clamp(value_);
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    // Dividing by the signed range keeps swapped ends working: from 10 to 0, value 2 gives (2 -
    // 10) / -10 = 0.8. The threshold avoids dividing by zero.
    return std::fabs(range) < 1e-9f ? 0.f : (value() - minValue) / range;
}

void Slider::setValue(float value) {
    set(value, true);
}
void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}
void Slider::setNormalizedValue(float normalized) {
    set(minValue + std::clamp(normalized, 0.f, 1.f) * (maxValue - minValue), true);
}

void Slider::set(float value, bool notify) {
    // The clamped old value is the one compared, so with a range of 0..1, setting 5 while already
    // at 1 moves nothing and notifies no one.
    float before = this->value();
    value_ = clamp(value);
    updateVisuals();
    if (!notify || value_ == before) return;
    for (const OperationBinding& binding : onValueChanged) {
        if (binding.arg.kind() != ArgKind::None) {
            binding.invoke();
            continue;
        }
        // The value goes into a copy, so the stored binding stays without an argument and picks up
        // the new value at the next change as well.
        OperationBinding withValue = binding;
        withValue.arg = OperationArg(value_);
        withValue.invoke();
    }
    valueListeners.invoke(value_);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    // With n = 0.25 the fill spans 0 to 0.25 of its parent along the axis, or 0.75 to 1 when
    // reversed; across the axis it spans the whole parent.
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin = glm::vec2(0.f);
        fill->anchorMax = glm::vec2(1.f);
        if (reversed)
            fill->anchorMin[axis] = 1.f - n;
        else
            fill->anchorMax[axis] = n;
    }
    if (UiRect* handle = handleRect.get()) {
        handle->anchorMin = glm::vec2(0.f);
        handle->anchorMax = glm::vec2(1.f);
        // Equal anchors pin the handle to one point on the axis, at 0.25 for n = 0.25, or 0.75
        // when reversed.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.f - n : n;
    }
}

void Slider::onActivate() {
    // Loaded fields bypass set(), so the visuals are brought into line with the value here.
    updateVisuals();
}

bool Slider::receivesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag;
}

void Slider::onPointer(PointerEventKind kind, const PointerEvent& event) {
    // receivesPointer does not look at interactable, so a slider that is switched off still takes
    // the event and keeps it from its parents.
    if (!interactable) return;
    const Object* track = &object();
    if (handleRect && handleRect->object().parent())
        track = handleRect->object().parent();
    else if (fillRect && fillRect->object().parent())
        track = fillRect->object().parent();
    UiFrame frame = UiLayout::frameOf(*track);
    auto local = frame.toLocalPoint(event.position);
    if (!local) return;
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    float length = frame.rectMax[axis] - frame.rectMin[axis];
    if (length <= 0) return;
    // On a track from -100 to 100, local 50 gives 150 / 200 = 0.75, or 0.25 once reversed.
    // Pointers beyond the ends are held at 0 or 1.
    float t = std::clamp(((*local)[axis] - frame.rectMin[axis]) / length, 0.f, 1.f);
    setNormalizedValue(reversed ? 1.f - t : t);
}

}  // namespace engine
