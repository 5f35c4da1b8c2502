/*
 * Checks that the pixels match the size, then writes an opaque copy as a PNG.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

namespace engine {

bool Screenshot::writePng(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& rgba, std::string& error) {
    // A 2 x 2 picture needs exactly 16 bytes; a backend that keeps no picture gives 0 x 0 and
    // stops here.
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    std::vector<uint8_t> opaque = rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
