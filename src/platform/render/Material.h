#pragma once
// How a surface looks: a shader, a colour, a main texture with its offset
// and scale, and how texture coordinates are made. Shader keys:
//   "Standard"         lit by the sun, ambient light and point lights; fogged
//   "Unlit"            the colour and texture as they are; fogged
//   "Sprites/Default"  unlit, alpha-blended, both sides drawn, no fog
//   "Transparent"      lit like Standard, alpha-blended
// For the opaque shaders a texture's alpha says how much the colour tints
// each pixel (1 everywhere in an ordinary picture, so colour × texture);
// for the blended ones it is the coverage. Materials are shared between
// renderers; MeshRenderer::material() gives a renderer its own copy.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace engine {

enum class Shader { Standard, Unlit, Sprite, Transparent };

// Mesh: the mesh's own texture coordinates. Box: coordinates in metres from
// the object's local corner along each face (a building's windows keep their
// size whatever the building's scale); the texture scale is then tiles per metre.
enum class UvMode { Mesh, Box };

class Material {
  public:
    Material() = default;
    // The shader for a key ("Standard", "Unlit", "Sprites/Default", "Transparent"); nullopt for
    // others.
    static std::optional<Shader> shaderForKey(const std::string& key);
    static std::string keyOf(Shader shader);
    static const std::vector<std::pair<std::string, Shader>>& shaderKeys();

    Shader shader() const { return shader_; }
    void setShader(Shader shader) { shader_ = shader; }
    // Sets the shader by key; false (and an error line) for an unknown key, shader unchanged.
    bool setShader(const std::string& key);
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    // The main texture; null draws white.
    const std::shared_ptr<Texture>& mainTexture() const { return texture_; }
    void setMainTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // Texture coordinates are multiplied by the scale, then the offset is added
    // (in texture widths; a growing offset scrolls the picture toward -u).
    glm::vec2 mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(glm::vec2 o) { offset_ = o; }
    glm::vec2 mainTextureScale() const { return scale_; }
    void setMainTextureScale(glm::vec2 s) { scale_ = s; }
    UvMode uvMode() const { return uvMode_; }
    void setUvMode(UvMode m) { uvMode_ = m; }

    // Drawn after the opaque surfaces, blended, back to front.
    bool blended() const { return shader_ == Shader::Sprite || shader_ == Shader::Transparent; }
    bool lit() const { return shader_ == Shader::Standard || shader_ == Shader::Transparent; }
    // Whether two materials draw the same way except for colour (the renderer
    // batches those together and passes the colour per object).
    bool sameBatch(const Material& other) const;

  private:
    Shader shader_ = Shader::Standard;
    Color color_;
    std::shared_ptr<Texture> texture_;
    glm::vec2 offset_{0.f}, scale_{1.f};
    UvMode uvMode_ = UvMode::Mesh;
};

}  // namespace engine
