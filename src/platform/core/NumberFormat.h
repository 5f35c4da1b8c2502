#pragma once
// The one rule for numbers in log and UI text (docs/number-format.md):
// integers in plain decimal; floats with at most 7 significant digits and no
// trailing zeros or trailing point.
#include <string>

namespace engine {

// 0 -> "0", 0.9f -> "0.9", 12.5f -> "12.5", 10000.f -> "10000", 1e-8f -> "1E-08".
std::string formatNumber(double value);
inline std::string formatNumber(float value) { return formatNumber(static_cast<double>(value)); }
inline std::string formatNumber(int value) { return std::to_string(value); }
inline std::string formatNumber(long value) { return std::to_string(value); }
inline std::string formatNumber(long long value) { return std::to_string(value); }
inline std::string formatNumber(unsigned value) { return std::to_string(value); }

}  // namespace engine
