/*
 * Translates between shader keys and Shader values by scanning one shared table, and decides which
 * materials can be drawn in one batch.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace engine {

const std::vector<std::pair<std::string, Shader>>& Material::shaderKeys() {
    // A new Shader value needs a row here: without one no key selects it, and keyOf() reports it
    // as "Standard".
    static const std::vector<std::pair<std::string, Shader>> keys = {
        {"Standard", Shader::Standard},
        {"Unlit", Shader::Unlit},
        {"Sprites/Default", Shader::Sprite},
        {"Transparent", Shader::Transparent},
    };
    return keys;
}

std::optional<Shader> Material::shaderForKey(const std::string& key) {
    for (const auto& [name, shader] : shaderKeys())
        if (name == key) return shader;
    return std::nullopt;
}

std::string Material::keyOf(Shader shader) {
    for (const auto& [name, s] : shaderKeys())
        if (s == shader) return name;
    return "Standard";
}

bool Material::setShader(const std::string& key) {
    auto shader = shaderForKey(key);
    if (!shader) {
        Log::error("material: unknown shader \"" + key + "\"");
        return false;
    }
    shader_ = *shader;
    return true;
}

bool Material::sameBatch(const Material& other) const {
    // Textures compare by pointer, so two separately loaded copies of the same picture do not
    // batch.
    return shader_ == other.shader_ && texture_ == other.texture_ && offset_ == other.offset_ &&
           scale_ == other.scale_ && uvMode_ == other.uvMode_;
}

}  // namespace engine
