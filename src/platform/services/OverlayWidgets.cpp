/*
 * Builds UI pieces in code by adding components to objects. rect() makes the object and its
 * rectangle, and fill() is a rect() stretched over the parent. picture() and label() decorate an
 * object the caller already has, and button() combines them with a click listener.
 */
#include "platform/services/OverlayWidgets.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace engine::overlay {

Object* rect(const std::string& name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
             glm::vec2 pivot, glm::vec2 size, glm::vec2 offset) {
    Object* object = Object::create(name, parent);
    auto* r = object->addComponent<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->size = size;
    // The offset is stored as the local position, not in the UiRect, with a depth of 0.
    object->transform().setLocalPosition({offset, 0});
    return object;
}

Object* fill(const std::string& name, Object* parent) {
    // Anchors at 0 and 1 span the whole parent, so the size stays 0.
    return rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
}

Image* picture(Object* object, SpriteRef sprite, Color color) {
    auto* image = object->addComponent<Image>();
    image->setSprite(std::move(sprite));
    image->color = color;
    return image;
}

Text* label(Object* object, const std::string& text, int fontSize, TextAnchor alignment,
            Color color) {
    auto* t = object->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    // The text is no pointer target, so it does not take clicks meant for the button under it.
    t->raycastTarget = false;
    return t;
}

Button* button(Object* object, const std::string& text, std::function<void()> onClick,
               const Referenceable* owner) {
    picture(object, nullptr, {0.97f, 0.97f, 0.97f, 1});
    auto* b = object->addComponent<Button>();
    b->clickListeners.add(std::move(onClick), owner);
    // The label sits on a child of its own, apart from the background image on the button's
    // object.
    label(fill("Label", object), text, 26, TextAnchor::MiddleCenter, {0.1f, 0.1f, 0.12f, 1});
    return b;
}

}  // namespace engine::overlay
