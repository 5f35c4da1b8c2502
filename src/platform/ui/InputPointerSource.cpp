/*
 * Reports the mouse in every poll, pressed or not, so its position is known between clicks,
 * followed by one pointer for each touch.
 */
#include "platform/ui/InputPointerSource.h"

#include "platform/input/Input.h"

namespace engine {

std::vector<UiPointer> InputPointerSource::poll() {
    const Input& input = Input::current();
    std::vector<UiPointer> pointers;
    if (input.mouseButtonHeld(0) || input.mouseButtonDown(0) || input.mouseButtonUp(0))
        pointers.push_back({0, input.mousePosition(), input.mouseButtonHeld(0), input.mouseButtonDown(0),
                            input.mouseButtonUp(0)});
    else
        pointers.push_back({0, input.mousePosition(), false, false, false});
    for (const TouchPoint& t : input.touches()) {
        // Touch ids are the platform's; keep them clear of the mouse's 0.
        int id = static_cast<int>(t.id % 1000000) + 1;
        // Touch id 0 becomes pointer 1. The release flag is simply "not down", however the touch
        // ended.
        pointers.push_back({id, t.position, t.down(), t.phase == TouchPhase::Began, !t.down()});
    }
    return pointers;
}

}  // namespace engine
