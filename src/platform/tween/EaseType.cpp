/*
 * Converts ease curves to and from their names and stored indexes. One table serves both name
 * directions: easeTypeName() indexes it and easeTypeFromName() searches it, while
 * easeTypeFromIndex() relies on easeTypeCount alone. The enum, the table and the count must
 * therefore change together.
 */
#include "platform/tween/EaseType.h"

namespace engine {

const std::vector<std::pair<std::string, EaseType>>& easeTypeNames() {
    // Row n must hold the curve with value n; "linear", for example, is row 21 and
    // EaseType::Linear is 21. The table is built once and stays alive, so references to its names
    // remain valid.
    static const std::vector<std::pair<std::string, EaseType>> names = {
        {"inQuad", EaseType::InQuad},         {"outQuad", EaseType::OutQuad},
        {"inOutQuad", EaseType::InOutQuad},   {"inCubic", EaseType::InCubic},
        {"outCubic", EaseType::OutCubic},     {"inOutCubic", EaseType::InOutCubic},
        {"inQuart", EaseType::InQuart},       {"outQuart", EaseType::OutQuart},
        {"inOutQuart", EaseType::InOutQuart}, {"inQuint", EaseType::InQuint},
        {"outQuint", EaseType::OutQuint},     {"inOutQuint", EaseType::InOutQuint},
        {"inSine", EaseType::InSine},         {"outSine", EaseType::OutSine},
        {"inOutSine", EaseType::InOutSine},   {"inExpo", EaseType::InExpo},
        {"outExpo", EaseType::OutExpo},       {"inOutExpo", EaseType::InOutExpo},
        {"inCirc", EaseType::InCirc},         {"outCirc", EaseType::OutCirc},
        {"inOutCirc", EaseType::InOutCirc},   {"linear", EaseType::Linear},
        {"spring", EaseType::Spring},         {"inBounce", EaseType::InBounce},
        {"outBounce", EaseType::OutBounce},   {"inOutBounce", EaseType::InOutBounce},
        {"inBack", EaseType::InBack},         {"outBack", EaseType::OutBack},
        {"inOutBack", EaseType::InOutBack},   {"inElastic", EaseType::InElastic},
        {"outElastic", EaseType::OutElastic}, {"inOutElastic", EaseType::InOutElastic},
        {"punch", EaseType::Punch},
    };
    return names;
}

// The index is not checked, so type must be one of the declared curves.
const std::string& easeTypeName(EaseType type) {
    // The table is in stored order, so the index is the enum's value.
    return easeTypeNames()[static_cast<size_t>(type)].first;
}

std::optional<EaseType> easeTypeFromIndex(int index) {
    // The range is tested before the cast: 32 gives Punch, while -1 and 33 give nothing.
    if (index < 0 || index >= easeTypeCount) return std::nullopt;
    return static_cast<EaseType>(index);
}

std::optional<EaseType> easeTypeFromName(const std::string& name) {
    // The match is exact and case-sensitive: "outBounce" is found, "OutBounce" is not.
    for (const auto& [n, type] : easeTypeNames())
        if (n == name) return type;
    return std::nullopt;
}

}  // namespace engine
