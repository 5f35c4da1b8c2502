#pragma once
// The 33 ease curves of the tweening package, in their stored order: scenes
// and saved values refer to a curve by its index 0..32, so the order below
// never changes. Scene files name a curve with easeTypeNames(); the curves
// themselves are in Easing.h.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// clang-format off
enum class EaseType {
    InQuad = 0, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    Linear,
    Spring,
    InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    Punch,
};
// clang-format on

inline constexpr int easeTypeCount = 33;

// The name of every ease type in stored order ("inQuad", ..., "punch"), as a
// table for an enum field: t.field("easetype", &T::easetype, easeTypeNames()).
const std::vector<std::pair<std::string, EaseType>>& easeTypeNames();
// The name of a curve ("outBounce").
const std::string& easeTypeName(EaseType type);
// The curve stored at `index`; nothing when the index is outside 0..32.
std::optional<EaseType> easeTypeFromIndex(int index);
// The curve called `name`; nothing for an unknown name.
std::optional<EaseType> easeTypeFromName(const std::string& name);

}  // namespace engine
