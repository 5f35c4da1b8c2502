#pragma once
// Keyboard and gamepad navigation between the buttons under this object:
// the arrow keys (a pad's d-pad) move the focus to the nearest button in
// that direction, Return (a pad's A) clicks the focused button. A button
// takes part while it is active, enabled, interactable and not covered (the
// UI's hit test at its centre lands on it or its children), so a dialog on
// top takes the focus from the screen below. The first arrow key focuses
// `firstSelected` (or the first button in tree order); a focused button that
// goes away hands the focus on the same way. A pointer press hides the focus
// until the next arrow key.
//
// It is also the graphic that draws the focus frame: put it on its own
// object, the last child of the canvas, so that the frame draws on top.
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace engine {

class FocusNavigation : public Graphic {
  public:
    Ref<Object> firstSelected;
    float frameWidth = 5;  // pixels at the canvas's reference size

    static void describe(TypeBuilder<FocusNavigation>& t);

    // The focused button, or null (also while the focus is hidden).
    Button* focused() const { return shown_ ? focused_.get() : nullptr; }
    // Focuses a button (null clears the focus).
    void focus(Button* button);
    // The buttons that can take the focus now, in tree order.
    std::vector<Button*> candidates() const;
    // Moves the focus by a direction (x, y: -1, 0 or 1); false when no button lies that way.
    bool move(glm::vec2 direction);

    void onCreate() override;
    void onUpdate() override;
    void appendGeometry(UiDrawList& list, const UiFrame& frame, const std::optional<UiClipRect>& clip) override;

  private:
    bool reachable(Button& button) const;
    Button* fallback() const;
    Ref<Button> focused_;
    bool shown_ = false;
};

}  // namespace engine
