#pragma once
// Small builders for the UI the desktop stand-ins draw over the game (house
// ads, games-service views): rectangles, pictures, labels and buttons made
// in code with the engine's UI widgets.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Color.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace engine {

class Object;
class Image;
class Button;

namespace overlay {

// A UI object under parent with a rectangle: anchors, pivot, size and the pivot's offset from the
// anchor.
Object* rect(const std::string& name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
             glm::vec2 pivot, glm::vec2 size, glm::vec2 offset = {0, 0});
// A UI object that fills its parent.
Object* fill(const std::string& name, Object* parent);
// An image of a sprite (null: plain colour) on the object.
Image* picture(Object* object, SpriteRef sprite, Color color = {});
// A label filling the object.
Text* label(Object* object, const std::string& text, int fontSize, TextAnchor alignment,
            Color color = {});
// A button with a plain background and a centred label; onClick runs on each click.
Button* button(Object* object, const std::string& text, std::function<void()> onClick,
               const Referenceable* owner);

}  // namespace overlay
}  // namespace engine
