#pragma once
// The store keeps 32-bit integers: coin sums and raised level keys are
// worked out in 64 bits and kept inside that range, never wrapped round.
#include <algorithm>
#include <climits>

namespace Int32Range {

inline int clamp(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace Int32Range
