#pragma once
// A value from minValue to maxValue (0..1 by default) shown by a fill
// rectangle and a handle, set by pressing and dragging along it. The slider
// sets the anchors of `fillRect` (from the start edge to the value) and of
// `handleRect` (at the value), so both should sit in a rectangle that spans
// the track; a drag maps the pointer across the handle's parent (or the
// fill's, or the slider's own rectangle). Every change of value calls the
// `onValueChanged` bindings (a binding without an argument to an operation
// taking a float gets the new value) and then the C++ listeners.
#include <vector>

#include "platform/core/OperationBinding.h"
#include "platform/ui/ListenerList.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiRect.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour, public PointerReceiver {
  public:
    float minValue = 0.f;
    float maxValue = 1.f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    bool interactable = true;
    std::vector<OperationBinding> onValueChanged;
    ListenerList<float> valueListeners;

    static void describe(TypeBuilder<Slider>& t);

    // The value, clamped to minValue..maxValue.
    float value() const;
    // Sets the value (clamped); a change moves fill and handle and notifies.
    void setValue(float value);
    // The same without bindings or listeners.
    void setValueWithoutNotify(float value);
    // The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    void onActivate() override;
    bool receivesPointer(PointerEventKind kind) const override;
    void onPointer(PointerEventKind kind, const PointerEvent& event) override;

  private:
    void set(float value, bool notify);
    void updateVisuals();
    float clamp(float value) const;

    float value_ = 0.f;
};

}  // namespace engine
