#pragma once
// Helpers for the UI tests: a headless world with a chosen screen size, UI
// objects built in code, a component that records the operations bindings
// call, and geometry helpers over draw lists.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace uitest {

// Records each call made by a binding as "Op:argument".
class CallRecorder : public engine::Behaviour {
  public:
    std::vector<std::string> calls;
    static void describe(engine::TypeBuilder<CallRecorder>& t);
    void Ping() { calls.push_back("Ping"); }
    void TakeInt(int v) { calls.push_back("TakeInt:" + std::to_string(v)); }
    void TakeFloat(float v);
    void TakeString(const std::string& v) { calls.push_back("TakeString:" + v); }
    void TakeObject(engine::Object* o) {
        calls.push_back("TakeObject:" + (o ? o->name() : std::string("null")));
    }
};

// Sets the screen size for the life of the object (back to 1280 × 720 after).
struct ScreenSize {
    ScreenSize(int width, int height) { engine::Screen::setSize(width, height); }
    ~ScreenSize() { engine::Screen::setSize(1280, 720); }
};

// A headless world with a UI system and a 1280 × 720 screen unless told otherwise.
struct UiWorld {
    explicit UiWorld(int width = 1280, int height = 720) : screen(width, height) {}
    ScreenSize screen;
    testsupport::TestWorld world;
    engine::UiSystem& ui() { return *world.engine().system<engine::UiSystem>(); }
    engine::ScriptedPointerSource& pointers() { return ui().scriptedPointers(); }
    // Runs one frame (pointer events go out at its start).
    void frame() { world.frames(1, 0.02); }
};

// A Canvas at the scene root.
engine::Canvas* makeCanvas(const std::string& name = "Canvas", int sortOrder = 0);
// A child object with a UiRect: anchors (both at `anchor`), pivot, size and position.
engine::UiRect* makeRect(engine::Object* parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 pivot, glm::vec2 size, glm::vec2 position = glm::vec2(0.f));

// Area of every triangle of a draw list, in square pixels.
float coveredArea(const engine::UiDrawList& list);
// Whether any triangle of the list covers a point.
bool covers(const engine::UiDrawList& list, glm::vec2 point);
// Bounding box of every vertex: {min, max}.
engine::UiClipRect bounds(const engine::UiDrawList& list);

}  // namespace uitest
