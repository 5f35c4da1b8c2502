#pragma once
// One raw input happening (a key, a mouse button or move, a finger), as the
// window or a script reports it to Input. Positions are pixels from the
// bottom-left corner of the screen.
#include <cstdint>
#include <glm/vec2.hpp>

#include "platform/input/Keys.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        TouchDown,
        TouchMove,
        TouchUp,
        ReleaseAll
    };
    Kind kind = Kind::KeyDown;
    Key key = 0;
    int button = 0;  // mouse button: 0 left (the primary pointer), 1 right, 2 middle
    glm::vec2 position{0.f};
    int64_t touchId = 0;

    static InputEvent keyDown(Key k) { return {Kind::KeyDown, k}; }
    static InputEvent keyUp(Key k) { return {Kind::KeyUp, k}; }
    static InputEvent mouseDown(int b, glm::vec2 p) { return {Kind::MouseDown, 0, b, p}; }
    static InputEvent mouseUp(int b, glm::vec2 p) { return {Kind::MouseUp, 0, b, p}; }
    static InputEvent mouseMove(glm::vec2 p) { return {Kind::MouseMove, 0, 0, p}; }
    static InputEvent touchDown(int64_t id, glm::vec2 p) { return {Kind::TouchDown, 0, 0, p, id}; }
    static InputEvent touchMove(int64_t id, glm::vec2 p) { return {Kind::TouchMove, 0, 0, p, id}; }
    static InputEvent touchUp(int64_t id, glm::vec2 p) { return {Kind::TouchUp, 0, 0, p, id}; }
    // Everything held is let go (the window lost focus).
    static InputEvent releaseAll() { return {Kind::ReleaseAll}; }
};

}  // namespace engine
