#pragma once
// A picture or a plain-coloured rectangle: a sprite (or none: colour only)
// tinted by `color`, optionally filled only in part. Horizontal and vertical
// fills show `fillAmount` of the width or height from `fillOrigin` (Left or
// Right, Bottom or Top); the radial fill sweeps fillAmount × 360° around
// the centre, starting at `fillOrigin` (Bottom, Right, Top or Left) and
// turning clockwise unless `fillClockwise` is false. The sweep is measured in
// the rectangle's own proportions, so a quarter always shows one quadrant.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class ImageFill { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
  public:
    ImageFill fill = ImageFill::None;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;
    // Shrinks the drawn rectangle to the sprite's aspect ratio, about the pivot.
    bool preserveAspect = false;

    static void describe(TypeBuilder<Image>& t);

    // The sprite shown, or null (plain colour).
    const SpriteRef& sprite() const { return sprite_; }
    // Shows another sprite; null draws the plain colour.
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // 0..1 (values outside are clamped): how much of the image a fill shows.
    float fillAmount() const;
    void setFillAmount(float amount);
    // Sets the UiRect's size to the sprite's pixel size at 100 pixels per unit
    // scaled by its own density (nothing without a sprite or a UiRect).
    void setNativeSize();

    void appendGeometry(UiDrawList& list, const UiFrame& frame,
                        const std::optional<UiClipRect>& clip) override;

  private:
    SpriteRef sprite_;
    float fillAmount_ = 1.f;
};

}  // namespace engine
