/*
 * Turns a sprite or plain colour into triangles for the canvas's draw list. appendGeometry()
 * settles the colour and fill amount, fits the rectangle to the sprite if asked, then emits one
 * quad, a shortened quad or a fan of triangles. All vertices go through one helper that derives
 * texture coordinates from the position in the fitted rectangle, so a partial fill crops the
 * picture and does not squeeze it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/UiRect.h"

namespace engine {

BUSLINE_COMPONENT(Image)

void Image::describe(TypeBuilder<Image>& t) {
    auto base = t.as<Graphic>();
    Graphic::describe(base);
    t.field("sprite", &Image::sprite_);
    t.field("fill", &Image::fill,
            {{"None", ImageFill::None},
             {"Horizontal", ImageFill::Horizontal},
             {"Vertical", ImageFill::Vertical},
             {"Radial360", ImageFill::Radial360}});
    // This registers the member itself, not the setter, so a value written this way may lie out of
    // range; fillAmount() therefore clamps again on reading.
    t.field("fillAmount", &Image::fillAmount_);
    t.field("fillOrigin", &Image::fillOrigin,
            {{"Bottom", FillOrigin::Bottom},
             {"Right", FillOrigin::Right},
             {"Top", FillOrigin::Top},
             {"Left", FillOrigin::Left}});
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
}

float Image::fillAmount() const {
    // NaN is caught first because clamp's comparisons are all false for it and would hand it back.
    return std::isnan(fillAmount_) ? 0.f : std::clamp(fillAmount_, 0.f, 1.f);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::setNativeSize() {
    UiRect* rect = object().component<UiRect>();
    if (!sprite_ || !rect) return;
    glm::vec4 r = sprite_->rect();
    // A 64 × 32 sprite at 50 pixels per unit gives a size of 128 × 64.
    rect->size = glm::vec2(r.z, r.w) * (100.f / sprite_->pixelsPerUnit());
}

namespace {

// The point where a ray from the centre of the square [-1, 1]² at `degrees`
// (counter-clockwise from +x) meets the square's edge.
glm::vec2 squareEdgePoint(float degrees) {
    float r = glm::radians(degrees);
    glm::vec2 d(std::cos(r), std::sin(r));
    // Dividing by the larger component stretches the direction until it touches the edge: 45°
    // gives the corner (1, 1), 0° gives (1, 0).
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

float originAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0.f;
        case FillOrigin::Top:
            return 90.f;
        case FillOrigin::Left:
            return 180.f;
        case FillOrigin::Bottom:
            break;
    }
    return -90.f;
}

// The outline of the swept wedge in the square [-1, 1]²: its edge points from
// the start angle to the end, with every corner passed on the way.
std::vector<glm::vec2> radialOutline(float start, float sweep, bool clockwise) {
    // Keeps a corner that coincides with the end of the sweep from being added twice.
    const float eps = 1e-3f;
    std::vector<glm::vec2> points{squareEdgePoint(start)};
    if (!clockwise) {
        // Corners lie at 45° + 90° × k; this picks the first one strictly past the start. From
        // -90° that is -45°.
        for (float c = 45.f + 90.f * (std::floor((start - 45.f) / 90.f) + 1.f);
             c < start + sweep - eps; c += 90.f)
            points.push_back(squareEdgePoint(c));
        points.push_back(squareEdgePoint(start + sweep));
    } else {
        // The mirror case: from -90° the first corner is -135°. A quarter sweep then ends at
        // -180°, giving (0, -1), (-1, -1), (-1, 0), the bottom left quadrant.
        for (float c = 45.f + 90.f * (std::ceil((start - 45.f) / 90.f) - 1.f);
             c > start - sweep + eps; c -= 90.f)
            points.push_back(squareEdgePoint(c));
        points.push_back(squareEdgePoint(start - sweep));
    }
    return points;
}

}  // namespace

void Image::appendGeometry(UiDrawList& list, const UiFrame& frame,
                           const std::optional<UiClipRect>& clip) {
    glm::vec4 color = drawColor();
    float amount = fill == ImageFill::None ? 1.f : fillAmount();
    if (color.a <= 0.f || amount <= 0.f) return;

    glm::vec2 lo = frame.rectMin, hi = frame.rectMax;
    if (preserveAspect && sprite_) {
        glm::vec2 size = hi - lo;
        // The rectangle is relative to its pivot at the origin, so -lo / size is the pivot as a
        // fraction. With x from -100 to 100, y from -50 to 50 and a square sprite, the width
        // shrinks to 100 and x runs from -50 to 50.
        glm::vec2 pivot = size.x > 0 && size.y > 0 ? -lo / size : glm::vec2(0.5f);
        glm::vec2 fitted = size;
        if (size.y > 0 && size.x / size.y > sprite_->aspect())
            fitted.x = size.y * sprite_->aspect();
        else
            fitted.y = size.x / sprite_->aspect();
        lo += (size - fitted) * pivot;
        hi = lo + fitted;
    }
    // Also keeps the vertex helper from dividing by zero.
    if (hi.x <= lo.x || hi.y <= lo.y) return;

    glm::vec2 uvLo = sprite_ ? sprite_->uvBottomLeft() : glm::vec2(0.f, 1.f);
    glm::vec2 uvHi = sprite_ ? sprite_->uvTopRight() : glm::vec2(1.f, 0.f);
    auto vertex = [&](glm::vec2 p) {
        glm::vec2 t = (p - lo) / (hi - lo);
        return UiVertex{frame.toScreenPoint(p), uvLo + t * (uvHi - uvLo), color};
    };
    UiBatch& batch = list.batchFor(sprite_ ? sprite_->texture() : nullptr, clip);
    auto quad = [&](glm::vec2 a, glm::vec2 b) {
        UiDrawList::addQuad(batch, vertex(a), vertex({a.x, b.y}), vertex(b), vertex({b.x, a.y}));
    };

    // A full radial fill takes this path too, as one quad and not a fan.
    if (fill == ImageFill::None || amount >= 1.f) {
        quad(lo, hi);
    } else if (fill == ImageFill::Horizontal) {
        float w = (hi.x - lo.x) * amount;
        // Any origin other than Right fills from the left, the default Bottom included.
        if (fillOrigin == FillOrigin::Right)
            quad({hi.x - w, lo.y}, hi);
        else
            quad(lo, {lo.x + w, hi.y});
    } else if (fill == ImageFill::Vertical) {
        float h = (hi.y - lo.y) * amount;
        if (fillOrigin == FillOrigin::Top)
            quad({lo.x, hi.y - h}, hi);
        else
            quad(lo, {hi.x, lo.y + h});
    } else {
        glm::vec2 center = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
        std::vector<glm::vec2> outline =
            radialOutline(originAngle(fillOrigin), amount * 360.f, fillClockwise);
        UiVertex c = vertex(center);
        // Each pair of neighbouring outline points makes one triangle with the centre, so three
        // points give two. Scaling by `half` stretches the square outline to the rectangle.
        for (size_t i = 0; i + 1 < outline.size(); ++i)
            UiDrawList::addTriangle(batch, c, vertex(center + outline[i] * half),
                                    vertex(center + outline[i + 1] * half));
    }
}

}  // namespace engine
