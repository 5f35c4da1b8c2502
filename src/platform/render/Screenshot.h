#pragma once
// Writes a picture (RGBA rows from the top, as a backend reads them back)
// to a PNG file, fully opaque.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
  public:
    // False with a message when the sizes do not match the pixels or the file cannot be written.
    static bool writePng(const std::string& path, int width, int height,
                         const std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace engine
