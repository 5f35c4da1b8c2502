#pragma once
// Where the UI takes its pointers from each frame: the mouse (id 0) and
// touches (their own ids), in screen pixels from the bottom-left corner. The
// window's input feeds one; tests and the headless runner use
// ScriptedPointerSource.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct UiPointer {
    int id = 0;
    glm::vec2 position{0.f};
    bool down = false;      // held now
    bool wentDown = false;  // pressed during this frame
    bool wentUp = false;    // released during this frame
};

class UiPointerSource {
  public:
    virtual ~UiPointerSource() = default;
    // The pointers present this frame; called once per frame by the UI. A pointer
    // that is gone while it was held counts as released without a click.
    virtual std::vector<UiPointer> poll() = 0;
};

}  // namespace engine
