#pragma once
// Clips what its object's children draw, and where they take pointer events,
// to the screen box around its rectangle (axis-aligned: a turned mask clips
// to the box that holds it).
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

class RectMask : public Behaviour {
  public:
    ~RectMask() override;
};

}  // namespace engine
