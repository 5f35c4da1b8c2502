#pragma once
// Textures by the names scene files use: "builtin:NAME" for a procedural
// texture (ProceduralTextures), anything else a PNG or JPEG file relative to
// the data folder ("textures/arrow.png"). Each name is made once and shared.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

class TextureLibrary {
  public:
    // The texture of that name; null with `error` set when there is no such
    // builtin or the file cannot be read or decoded.
    static std::shared_ptr<Texture> get(const std::string& name, std::string& error);
    // The shared 1 x 1 white texture that untextured materials sample.
    static std::shared_ptr<Texture> white();
    // The folder file names are relative to: the running scene manager's data folder, else
    // Paths::dataDir().
    static std::filesystem::path dataDir();
    // Forgets every cached texture (tests).
    static void clear();
};

}  // namespace engine
