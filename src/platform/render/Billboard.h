#pragma once
// A picture that always faces the camera, centred on its object: `size`
// metres (width, height, times the object's scale), tinted by `color`,
// alpha-blended. Upright billboards turn only about the vertical axis (trees,
// signs); others face the camera fully.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"

namespace engine {

class Billboard : public Component {
  public:
    std::string texture;  // a TextureLibrary name; empty draws the colour alone
    Color color;
    glm::vec2 size{1.f, 1.f};
    bool upright = true;

    static void describe(TypeBuilder<Billboard>& t) {
        t.field("texture", &Billboard::texture);
        t.field("color", &Billboard::color);
        t.field("size", &Billboard::size);
        t.field("upright", &Billboard::upright);
    }
    ~Billboard() override;
    void onActivate() override;
    void onDeactivate() override;

    // The texture drawn (loaded from `texture` at first use; white when it cannot be).
    const std::shared_ptr<Texture>& resolvedTexture();
    void setTexture(std::shared_ptr<Texture> t);

  private:
    RenderSlot slot_;
    std::shared_ptr<Texture> resolved_;
    bool loaded_ = false;
};

}  // namespace engine
