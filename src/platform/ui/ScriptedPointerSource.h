#pragma once
// A pointer source driven by code: tests and the headless runner say where
// pointers are and when they press and release; the next frame's poll()
// reports it. A press and a release before the same frame make a tap. A touch
// (id other than 0) is gone after the frame that reported its release; the
// mouse stays where it was last put.
#include <map>

#include "platform/ui/UiPointerSource.h"

namespace engine {

class ScriptedPointerSource : public UiPointerSource {
  public:
    // Puts a pointer at `position` (adding it, not held, when it is new).
    void moveTo(int id, glm::vec2 position);
    // Presses a pointer at `position`.
    void press(int id, glm::vec2 position);
    // Releases a pointer where it is; nothing when it is not held.
    void release(int id);
    // Presses and releases at `position` within one frame.
    void tap(int id, glm::vec2 position);
    // Takes a pointer away at once (a touch cancelled, the mouse leaving).
    void remove(int id);
    // Takes every pointer away.
    void clear() { pointers_.clear(); }

    std::vector<UiPointer> poll() override;

  private:
    std::map<int, UiPointer> pointers_;
};

}  // namespace engine
