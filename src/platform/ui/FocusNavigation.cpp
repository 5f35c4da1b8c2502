/*
 * Lets the arrow keys move a focus between buttons and Return click the focused one, and draws a
 * frame around it. onUpdate reads the input and calls move, which picks the next button from those
 * reachable at that moment. `focused_` and `shown_` are kept apart, so a pointer press can hide
 * the focus without losing its place.
 */
#include "platform/ui/FocusNavigation.h"

#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {

BUSLINE_COMPONENT(FocusNavigation)

namespace {

// Takes corners 0 and 2 as diagonal; their midpoint is then the centre of a rotated rectangle too.
glm::vec2 centreOf(const Object& object) {
    auto c = UiLayout::frameOf(object).screenCorners();
    return (c[0] + c[2]) * 0.5f;
}

bool within(const Object* inner, const Object& outer) {
    for (; inner; inner = inner->parent())
        if (inner == &outer) return true;
    return false;
}

}  // namespace

void FocusNavigation::describe(TypeBuilder<FocusNavigation>& t) {
    auto base = t.as<Graphic>();
    Graphic::describe(base);
    t.field("firstSelected", &FocusNavigation::firstSelected);
    t.field("frameWidth", &FocusNavigation::frameWidth);
}

// Takes this graphic out of raycasts, where it could otherwise be the hit that reachable gets
// instead of the button.
void FocusNavigation::onCreate() {
    raycastTarget = false;
}

// Tests what a pointer at the button's centre would hit. A label inside the button counts as the
// button, because within walks up the parents; a button whose centre is covered by something else
// is left out.
bool FocusNavigation::reachable(Button& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable) return false;
    UiSystem* ui = UiSystem::current();
    if (!ui) return false;
    Graphic* hit = ui->raycast(centreOf(button.object()));
    return hit && within(&hit->object(), button.object());
}

std::vector<Button*> FocusNavigation::candidates() const {
    // Searches from the parent, so buttons beside this object are found as well as those below it.
    Object* root = object().parent() ? object().parent() : &object();
    std::vector<Button*> out;
    for (Button* b : root->componentsInChildren<Button>(true))
        if (reachable(*b)) out.push_back(b);
    return out;
}

Button* FocusNavigation::fallback() const {
    if (firstSelected)
        if (Button* b = firstSelected->component<Button>(); b && reachable(*b)) return b;
    std::vector<Button*> all = candidates();
    return all.empty() ? nullptr : all.front();
}

void FocusNavigation::focus(Button* button) {
    focused_ = button;
    shown_ = button != nullptr;
}

// Without a reachable focus the direction is ignored: the fallback button gets the focus, and the
// result tells whether there was one.
bool FocusNavigation::move(glm::vec2 direction) {
    if (!focused_ || !reachable(*focused_)) {
        focus(fallback());
        return focused_;
    }
    shown_ = true;
    glm::vec2 from = centreOf(focused_->object());
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Button* b : candidates()) {
        if (b == focused_.get()) continue;
        glm::vec2 d = centreOf(b->object()) - from;
        float along = glm::dot(d, direction);
        // Drops buttons behind, level with, or no more than one pixel ahead of the focused one.
        if (along <= 1) continue;
        // Relies on a direction along a single axis, as the arrow table gives.
        float across = direction.x != 0 ? d.y : d.x;
        // Distance with the sideways part counted double: the next row or
        // column wins over a button farther straight ahead.
        float score = along * along + 4 * across * across;
        // A button 300 straight ahead scores 90000, while one 100 ahead and 100 to the side scores
        // 50000 and wins. On a tie the first one found stays.
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (!best) return false;
    focused_ = best;
    return true;
}

void FocusNavigation::onUpdate() {
    const Input& input = Input::current();
    UiSystem* ui = UiSystem::current();
    if (input.pointerDown() || (ui && ui->pointerWentDown())) shown_ = false;
    // Done before the keys are read, so a focus whose button has become unreachable moves to the
    // fallback, or is hidden if there is none.
    if (shown_ && (!focused_ || !reachable(*focused_))) focus(fallback());
    static const std::pair<Key, glm::vec2> arrows[] = {
        {Keys::Up, {0, 1}}, {Keys::Down, {0, -1}}, {Keys::Left, {-1, 0}}, {Keys::Right, {1, 0}}};
    for (const auto& [key, direction] : arrows)
        if (input.keyDown(key)) {
            if (!shown_ && focused_ && reachable(*focused_))
                shown_ = true;  // a hidden focus comes back where it was
            else
                move(direction);
        }
    // Comes after the arrows, so an arrow and Return in the same frame click the newly focused
    // button. A hidden focus is not clicked.
    if (shown_ && focused_ && input.keyDown(Keys::Return)) focused_->click();
}

void FocusNavigation::appendGeometry(UiDrawList& list, const UiFrame& frame, const std::optional<UiClipRect>&) {
    Button* b = focused();
    if (!b || !b->isActiveAndEnabled()) return;
    auto c = UiLayout::frameOf(b->object()).screenCorners();
    // The smallest and largest coordinates of all four corners give an upright box, even around a
    // rotated button.
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    float scale = frame.canvasScale > 0 ? frame.canvasScale : 1.f;
    // Never thinner than 2 pixels: a width of 3 at scale 0.5 would be 1.5 and is raised to 2.
    float w = std::max(2.f, frameWidth * scale);
    // Growing the box by the line width puts the frame outside the button's edge instead of over
    // it.
    lo -= glm::vec2(w);
    hi += glm::vec2(w);
    glm::vec4 colour = drawColor();
    UiBatch& batch = list.batchFor(nullptr, std::nullopt);
    auto quad = [&](glm::vec2 a, glm::vec2 z) {
        UiDrawList::addQuad(batch, {{a.x, a.y}, {0, 0}, colour}, {{a.x, z.y}, {0, 0}, colour},
                            {{z.x, z.y}, {0, 0}, colour}, {{z.x, a.y}, {0, 0}, colour});
    };
    quad(lo, {hi.x, lo.y + w});
    quad({lo.x, hi.y - w}, hi);
    quad(lo, {lo.x + w, hi.y});
    quad({hi.x - w, lo.y}, hi);
}

}  // namespace engine
