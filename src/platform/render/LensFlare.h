#pragma once
// A glow drawn where its object is: a soft additive light of `color` and
// `brightness`, `size` metres across, facing the camera, hidden behind
// nearer surfaces. Switched on and off with the component's enabled flag
// (an emergency vehicle's light bar flashes that way); a disabled flare
// draws nothing.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

class LensFlare : public Component {
  public:
    Color color;
    float brightness = 1;  // 0 invisible; above 1 brighter and larger
    float size = 1;        // metres across at brightness 1

    static void describe(TypeBuilder<LensFlare>& t) {
        t.field("color", &LensFlare::color);
        t.field("brightness", &LensFlare::brightness);
        t.field("size", &LensFlare::size);
    }
    ~LensFlare() override;
    void onActivate() override;
    void onDeactivate() override;

  private:
    RenderSlot slot_;
};

}  // namespace engine
