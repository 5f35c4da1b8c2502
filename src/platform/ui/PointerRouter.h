#pragma once
// Turns each frame's pointers into pointer events for UI objects, each
// pointer on its own (mouse and multi-touch alike):
// - the object hit is the graphic the raycast returns (the topmost one);
// - Enter / Exit go to every object from the hit one up through its parents
//   as the pointer comes onto and leaves them;
// - a press sends Down to the first object of that chain with a Down
//   receiver, and picks the first with a Drag receiver and the first with a
//   Click receiver;
// - while held, each move sends Drag to the picked object;
// - the release sends Up to the pressed object, then Click to the picked
//   one when it is still the first Click receiver under the pointer;
// - a pointer that is gone while held gets Up and no Click.
// Receivers on inactive objects, or disabled ones, get nothing.
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiPointerSource.h"

namespace engine {

class Object;

class PointerRouter {
  public:
    // The object of the topmost graphic at a screen point, or null.
    using Raycast = std::function<Object*(glm::vec2)>;

    // Delivers the events of one frame.
    void process(const std::vector<UiPointer>& pointers, const Raycast& raycast);
    // Whether the pointer was over a graphic at the last process() (false when unknown).
    bool isOverUi(int pointerId) const;
    // Whether any pointer is held on a UI object.
    bool anyPressed() const;
    // Forgets every pointer without sending events (a new world).
    void reset() { states_.clear(); }

    // The first object from `object` up through its parents with a receiver of `kind`.
    static Object* receiverFor(Object* object, PointerEventKind kind);
    // Sends an event to every active, enabled receiver of `kind` on `object`.
    static void deliver(Object* object, PointerEventKind kind, const PointerEvent& event);

  private:
    struct State {
        bool pressed = false;
        bool overUi = false;
        Ref<Object> pressTarget, dragTarget, clickTarget;
        glm::vec2 pressPosition{0.f}, lastPosition{0.f};
        std::vector<Ref<Object>> hoverChain;  // hit object first
    };
    void hover(State& state, const std::vector<Ref<Object>>& chain, const PointerEvent& event);
    void release(State& state, const PointerEvent& event, bool click,
                 const std::vector<Ref<Object>>& chain);

    std::map<int, State> states_;
};

}  // namespace engine
