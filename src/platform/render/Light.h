#pragma once
// A light on its object ("kind" in scene files, since "type" names the component). Directional: the
// sun, shining along the object's +z (the first active one lights the scene). Point: a lamp at the
// object's position that reaches `range` metres, fading to nothing there; the eight point lights
// nearest to the camera light each frame. Switching the component (enabled) or its object off puts
// the light out.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
  public:
    LightType type = LightType::Point;
    Color color;
    float intensity = 1;
    float range = 10;  // metres, point lights

    static void describe(TypeBuilder<Light>& t) {
        t.field("kind", &Light::type,
                {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
        t.field("color", &Light::color);
        t.field("intensity", &Light::intensity);
        t.field("range", &Light::range);
    }
    ~Light() override;
    void onActivate() override;
    void onDeactivate() override;

    // The first active directional light, or null.
    static Light* sun();

  private:
    RenderSlot slot_;
};

}  // namespace engine
