#pragma once
// A soft dark patch on the ground under its object, turning with the
// object's heading: `size` metres (across, along), at the world height
// `groundHeight`, as dark as `opacity` when the object is on the ground and
// fading out as it rises `fadeHeight` metres above it. Cheap stand-in for a
// real shadow under vehicles.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

class BlobShadow : public Component {
  public:
    glm::vec2 size{2.f, 4.f};
    float opacity = 0.55f;
    float groundHeight = 0;
    float fadeHeight = 4;
    glm::vec2 offset{0.f, 0.f};  // shift in the object's own x and z, metres

    static void describe(TypeBuilder<BlobShadow>& t) {
        t.field("size", &BlobShadow::size);
        t.field("opacity", &BlobShadow::opacity);
        t.field("groundHeight", &BlobShadow::groundHeight);
        t.field("fadeHeight", &BlobShadow::fadeHeight);
        t.field("offset", &BlobShadow::offset);
    }
    ~BlobShadow() override;
    void onActivate() override;
    void onDeactivate() override;

    // The shadow's darkness now: opacity, fading with the object's height above the ground.
    float currentOpacity() const;

  private:
    RenderSlot slot_;
};

}  // namespace engine
