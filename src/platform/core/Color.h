#pragma once
// An RGBA colour with components 0..1, as scene files and materials use it.
#include <optional>
#include <string>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;

    // Parses "#rrggbb" or "#rrggbbaa"; nullopt on anything else.
    static std::optional<Color> fromHex(const std::string& text);
    // "#rrggbbaa"
    std::string toHex() const;
};

}  // namespace engine
