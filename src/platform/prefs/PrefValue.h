#pragma once
// Values of the preference store: a 32-bit int, a 32-bit float or a string,
// with the kind names used in the store file and on the command line
// ("int", "float", "string") and the one text form of a value.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PrefKind { Int, Float, String };

// The variant index follows PrefKind.
using PrefValue = std::variant<int, float, std::string>;

// The kind a value holds.
inline PrefKind kindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index());
}

// "int", "float" or "string".
std::string_view prefKindName(PrefKind kind);

// The kind named "int", "float" or "string"; nullopt for any other text.
std::optional<PrefKind> parsePrefKind(std::string_view name);

// True when both hold the same kind and the same value; floats compare by their
// bits, so NaN equals the same NaN and 0 differs from -0.
bool samePrefValue(const PrefValue& a, const PrefValue& b);

// Int in decimal, float through formatNumber, string as it is.
std::string formatPrefValue(const PrefValue& value);

// Reads TEXT as a value of KIND: int is a plain decimal within 32 bits, float any
// decimal or "inf"/"nan" form; nullopt when the text is not wholly such a value.
std::optional<PrefValue> parsePrefValue(PrefKind kind, std::string_view text);

}  // namespace engine
