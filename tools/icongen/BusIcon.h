#pragma once
// The game's icon, painted from a few shapes: a yellow bus seen from the
// side (windows, door, wheels, a headlight) on a clear background. Painted
// at any size, anti-aliased by 4 x 4 samples per pixel.
#include <cstdint>
#include <vector>

namespace icongen {

class BusIcon {
  public:
    // RGBA, 8 bits a channel, rows from the top; size at least 1.
    static std::vector<uint8_t> paint(int size);
};

}  // namespace icongen
