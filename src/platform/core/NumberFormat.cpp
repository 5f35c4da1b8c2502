#include "platform/core/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

std::string formatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // also -0
    // %.7G gives at most 7 significant digits; the exponent form appears only
    // for very small or very large magnitudes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", value);
    std::string s(buf);
    std::string exponent;
    if (auto e = s.find('E'); e != std::string::npos) {
        exponent = s.substr(e);
        s.resize(e);
    }
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (!exponent.empty()) {
        // E+07 -> E+07 (kept two digits at least, as printf gives)
        s += exponent;
    }
    return s;
}

}  // namespace engine
