#pragma once
// The look of a scene's surroundings, one per scene (the first active one
// counts; without one the defaults below apply): ambient light, the sky
// gradient a camera clears to (top, horizon, below the horizon) and linear
// distance fog from `fogStart` to `fogEnd` metres.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

class RenderSettings : public Component {
  public:
    Color ambient{0.42f, 0.45f, 0.5f, 1};
    Color skyTop{0.23f, 0.46f, 0.8f, 1};
    Color skyHorizon{0.74f, 0.84f, 0.93f, 1};
    Color skyGround{0.5f, 0.52f, 0.53f, 1};
    bool fog = true;
    Color fogColor{0.74f, 0.84f, 0.93f, 1};
    float fogStart = 60;
    float fogEnd = 320;

    static void describe(TypeBuilder<RenderSettings>& t) {
        t.field("ambient", &RenderSettings::ambient);
        t.field("skyTop", &RenderSettings::skyTop);
        t.field("skyHorizon", &RenderSettings::skyHorizon);
        t.field("skyGround", &RenderSettings::skyGround);
        t.field("fog", &RenderSettings::fog);
        t.field("fogColor", &RenderSettings::fogColor);
        t.field("fogStart", &RenderSettings::fogStart);
        t.field("fogEnd", &RenderSettings::fogEnd);
    }
    ~RenderSettings() override;
    void onActivate() override;
    void onDeactivate() override;

    // The settings in force: the first active RenderSettings, else the defaults.
    static const RenderSettings& active();

  private:
    RenderSlot slot_;
};

}  // namespace engine
