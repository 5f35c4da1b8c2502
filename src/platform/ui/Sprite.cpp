/*
 * Builds sprites, which pair a shared texture with a pixel rectangle inside it, and reads them
 * from scene JSON. Both factories and the field reader end in the constructor, which fits the
 * rectangle to the texture, so the coordinate methods can rely on it. Sprites are handed out as
 * shared pointers to const, so copying a field shares the sprite.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/ui/TextureCache.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<const UiTexture> texture, glm::vec4 rect, glm::vec2 pivot,
               float pixelsPerUnit, std::string source)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f),
      source_(std::move(source)) {
    // Reads texture_, not the parameter, which has been moved from by now.
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    rect_.x = std::clamp(rect_.x, 0.f, w);
    rect_.y = std::clamp(rect_.y, 0.f, h);
    // The size is clamped after the corner because its limit depends on it: on a texture 256 wide,
    // x 200 with width 100 leaves a width of 56.
    rect_.z = std::clamp(rect_.z, 0.f, w - rect_.x);
    rect_.w = std::clamp(rect_.w, 0.f, h - rect_.y);
}

std::shared_ptr<const Sprite> Sprite::create(std::shared_ptr<const UiTexture> texture,
                                             glm::vec4 rect, glm::vec2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<const Sprite> Sprite::wholeTexture(std::shared_ptr<const UiTexture> texture,
                                                   glm::vec2 pivot, float pixelsPerUnit) {
    if (!texture) return nullptr;
    // The size must be read before the texture is moved into create().
    glm::vec4 rect(0, 0, texture->width(), texture->height());
    return create(std::move(texture), rect, pivot, pixelsPerUnit);
}

glm::vec2 Sprite::uvBottomLeft() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // v grows downwards like the pixel rows, so the bottom edge is y plus height: in a texture 256
    // high, y 64 and height 32 give 96 / 256 = 0.375, and the top edge gives 0.25.
    return {rect_.x / w, (rect_.y + rect_.w) / h};
}

glm::vec2 Sprite::uvTopRight() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {(rect_.x + rect_.z) / w, rect_.y / h};
}

float Sprite::aspect() const {
    return rect_.z > 0 && rect_.w > 0 ? rect_.z / rect_.w : 1.f;
}

// Returns an empty string on success and an error message otherwise. out is assigned only for null
// or a finished sprite, so a failed read leaves the old value in place.
std::string FieldTraits<SpriteRef>::read(const nlohmann::json& j, SpriteRef& out,
                                         const ObjectResolver* r) {
    if (j.is_null()) {
        out = nullptr;
        return "";
    }
    std::string file;
    // The negative width marks a rectangle that was not given; the texture's size is not known
    // until it has been loaded.
    glm::vec4 rect(-1);
    glm::vec2 pivot(0.5f);
    float pixelsPerUnit = 100;
    if (j.is_string()) {
        file = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            std::string err;
            if (key == "texture")
                err = fieldio::readString(it.value(), file);
            else if (key == "rect")
                err = fieldio::readFloats(it.value(), &rect[0], 4);
            else if (key == "pivot")
                err = fieldio::readFloats(it.value(), &pivot[0], 2);
            else if (key == "pixelsPerUnit")
                err = fieldio::readFloat(it.value(), pixelsPerUnit);
            else
                err = "unknown sprite key \"" + key + "\"";
            // Stops at the first bad key and puts its name in front of the message.
            if (!err.empty()) return key + ": " + err;
        }
        if (file.empty()) return "a sprite needs a texture";
    } else {
        return "expected a picture file, a sprite {texture, rect, pivot, pixelsPerUnit} or null";
    }
    if (file.empty()) return "expected a picture file";
    // Without a resolver only the shape is checked; the picture is read when the value is applied.
    if (!r) return "";
    std::string error;
    std::shared_ptr<const UiTexture> texture = TextureCache::load(file, &error);
    if (!texture) return error;
    // Without a rect key the width is still -1, so the whole picture is used.
    if (rect.z < 0) rect = glm::vec4(0, 0, texture->width(), texture->height());
    // Calls the constructor directly because create() has no parameter for the source file.
    out = std::make_shared<Sprite>(texture, rect, pivot, pixelsPerUnit, file);
    return "";
}

}  // namespace engine
