#pragma once
// Pointer input written into a scene file, for headless runs and checks of
// whole screens: each step "FRAME ACTION ID [X Y]" (ACTION one of press,
// move, release, tap, remove; ID 0 the mouse, others touches; X Y screen
// pixels from the bottom-left) goes to the UI system's scripted pointer
// source after the component's FRAME-th update (1 the first), so the UI
// sees it at the start of the next frame. A malformed step is one error
// line and is skipped.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

class PointerScript : public Behaviour {
  public:
    std::vector<std::string> steps;

    static void describe(TypeBuilder<PointerScript>& t);

    void onCreate() override;
    void onUpdate() override;

  private:
    enum class Action { Press, Move, Release, Tap, Remove };
    struct Step {
        int frame;
        Action action;
        int id;
        glm::vec2 position;
    };
    std::vector<Step> parsed_;
    int updates_ = 0;
};

}  // namespace engine
