#pragma once
// Something a canvas draws and the pointer can hit: the base of Image and
// Text. A graphic draws while its component is enabled and its object active;
// with `raycastTarget` it also takes pointer events for its object and the
// objects above it (docs/ui.md). Buttons tint it without touching `color`.
#include <optional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFrame.h"

namespace engine {

class Graphic : public Behaviour {
  public:
    Color color;
    bool raycastTarget = true;

    static void describe(TypeBuilder<Graphic>& t);

    // A colour multiplied into `color` (a button's state tint); white by default.
    void setTint(const Color& tint) { tint_ = tint; }
    // The current tint.
    const Color& tint() const { return tint_; }
    // color × tint, as the vertices carry it.
    glm::vec4 drawColor() const;

    // Appends this graphic's triangles for a rectangle at `frame` to `list`.
    virtual void appendGeometry(UiDrawList& list, const UiFrame& frame,
                                const std::optional<UiClipRect>& clip) = 0;

  private:
    Color tint_;
};

}  // namespace engine
