#pragma once
// A stop's guide arrow: scrolls its quad's texture along u at `scrollSpeed`
// texture widths per second of game time.
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

class Arrow : public engine::Behaviour {
public:
    engine::Ref<engine::Object> quad;  // the arrow quad; its own object when unset
    float scrollSpeed = -0.5f;

    static void describe(engine::TypeBuilder<Arrow>& t) {
        t.field("quad", &Arrow::quad);
        t.field("scrollSpeed", &Arrow::scrollSpeed);
    }

    void onStart() override;
    void onUpdate() override;

private:
    engine::Ref<engine::MeshRenderer> quadRenderer;
};
