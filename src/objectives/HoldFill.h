#pragma once
// The hold indicator of the hotel's bays: a fill that grows by the frame
// time and stops at exactly 1.
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"

inline void growHoldFill(engine::Image& image) {
    image.setFillAmount(std::min(1.f, image.fillAmount() + static_cast<float>(engine::Time::frameTime())));
}
