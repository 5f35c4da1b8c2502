#pragma once
// Picture files of the data folder decoded once and shared while in use:
// every sprite that names "textures/flame1.png" holds the same texture.
// Safe to use from the background scene loader.
#include <memory>
#include <string>

#include "platform/ui/UiTexture.h"

namespace engine {

class TextureCache {
  public:
    // The picture at `file` (relative to the running scene manager's data folder, or
    // Paths::dataDir() without one; absolute paths as they are), decoded on first use.
    // Null, with the reason in `error`, when it cannot be read or decoded.
    static std::shared_ptr<const UiTexture> load(const std::string& file,
                                                 std::string* error = nullptr);
    // The folder relative file names are read from.
    static std::string baseFolder();
};

}  // namespace engine
