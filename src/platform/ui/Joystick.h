#pragma once
// The on-screen walking stick: press inside its rectangle and drag; the
// offset of the pointer from the rectangle's centre, limited to `radius`
// (canvas units; 0 means half the rectangle's smaller side), gives the
// horizontal and vertical axes, each −1..1 (right and up positive). Below
// `deadZone` (a fraction of the radius) both read 0. The axes keep their
// value every frame while the stick is held and are 0 once it is released.
// `handle`, anchored at the centre of the stick, follows the offset. One
// pointer holds the stick at a time; others pass it by.
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Joystick : public Behaviour, public PointerReceiver {
  public:
    Ref<UiRect> handle;
    float radius = 0.f;
    float deadZone = 0.1f;

    static void describe(TypeBuilder<Joystick>& t);

    // The axes, each −1..1 (0 while not held), and whether a pointer holds the stick.
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    glm::vec2 axes() const { return axes_; }
    bool isHeld() const { return heldBy_ >= 0; }

    void onDeactivate() override;
    bool receivesPointer(PointerEventKind kind) const override;
    void onPointer(PointerEventKind kind, const PointerEvent& event) override;

  private:
    void follow(glm::vec2 screen);
    void letGo();

    int heldBy_ = -1;
    glm::vec2 axes_{0.f};
};

}  // namespace engine
