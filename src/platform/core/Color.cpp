/*
 * Converts colours between float components and hex text, refusing malformed text when parsing and
 * clamping out-of-range components when writing.
 */
#include "platform/core/Color.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::optional<Color> Color::fromHex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 1, n = 0; i < text.size(); i += 2, ++n) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = text[k];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // Alpha keeps its preset 1 when the text has only six digits. "80" becomes 128 / 255,
        // about 0.502, which toHex scales and rounds back to 128.
        parts[n] = value / 255.f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::toHex() const {
    // fmax prefers 0 to a NaN, so lround gets a number in 0..255.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace engine
