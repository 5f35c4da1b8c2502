/*
 * Turns preference values into text and back and compares them. The kind names link both
 * directions: parsePrefKind searches the names that prefKindName gives, so the two cannot
 * disagree. Reading a value takes two steps, the kind first and then parsePrefValue with it, and
 * each answers nullopt on text it does not accept.
 */
#include "platform/prefs/PrefValue.h"

#include <bit>
#include <charconv>
#include <cstdint>

#include "platform/core/NumberFormat.h"

namespace engine {

std::string_view prefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "int";
}

std::optional<PrefKind> parsePrefKind(std::string_view name) {
    for (PrefKind kind : {PrefKind::Int, PrefKind::Float, PrefKind::String}) {
        if (prefKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

bool samePrefValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Comparing with == would call 0 and -0 equal and a NaN different from itself; as bits,
        // 0x00000000 and 0x80000000 differ.
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string formatPrefValue(const PrefValue& value) {
    switch (kindOf(value)) {
        case PrefKind::Int:
            return formatNumber(std::get<int>(value));
        case PrefKind::Float:
            return formatNumber(std::get<float>(value));
        case PrefKind::String:
            return std::get<std::string>(value);
    }
    return {};
}

std::optional<PrefValue> parsePrefValue(PrefKind kind, std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (kind) {
        case PrefKind::Int: {
            int value = 0;
            auto [end, ec] = std::from_chars(first, last, value);
            // from_chars takes no leading space or plus sign and stops at the first character that
            // does not fit, so "12x" is refused by the end check, while 2147483648 fails with a
            // range error.
            if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
            return value;
        }
        case PrefKind::Float: {
            float value = 0;
            auto [end, ec] = std::from_chars(first, last, value);
            if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
            return value;
        }
        case PrefKind::String:
            return std::string(text);
    }
    return std::nullopt;
}

}  // namespace engine
