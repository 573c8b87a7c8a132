/*
 * Builds number texts with a chosen decimal separator and no digit grouping. Whole and OneDecimal
 * share one rounding helper, while Float takes digits and exponent from printf and lays them out
 * itself. GameNumberFormat returns one shared object, so a new separator shows in texts made
 * afterwards.
 */
#include "view/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace akk {

namespace {
NumberFormat gFormat;

// Takes 0 or 1 decimals; the scale fits no other count. Rounding first turns 0.25 into 0.3, where
// printf usually takes such an exact tie to 0.2.
std::string fixed(double v, int decimals, char sep) {
    const double scale = decimals == 0 ? 1.0 : 10.0;
    // Round half away from zero on the decimal value the float stands for.
    double r = std::round(v * scale) / scale;
    if (r == 0)
        r = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
    for (char& c : s)
        if (c == '.')
            c = sep;
    return s;
}
} // namespace

std::string NumberFormat::Whole(double v) const {
    return fixed(v, 0, decimalSeparator);
}
std::string NumberFormat::OneDecimal(double v) const {
    return fixed(v, 1, decimalSeparator);
}

std::string NumberFormat::Float(float value) const {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "∞" : "-∞";
    if (value == 0)
        return "0";
    char buf[64];
    // Six decimals after the first digit make seven significant digits.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    // buf: [-]d.dddddde[+-]xx
    std::string s = buf;
    const auto e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    const bool negative = s[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 7 || exponent < -5) {
        // 12345678 becomes 1,234568E+07 with a decimal comma.
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + ex;
    }
    if (exponent < 0) {
        out += '0';
        out += decimalSeparator;
        // 0.00125 has exponent -3, so two zeros go before the digits 125.
        out += std::string(static_cast<std::size_t>(-exponent - 1), '0');
        return out + digits;
    }
    // 1500 has digits 15 and exponent 3, so two zeros are added; 12.5 has exponent 1 and splits
    // into 12 and 5.
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits)
        return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + decimalSeparator + digits.substr(intDigits);
}

const NumberFormat& GameNumberFormat() {
    return gFormat;
}
void SetGameDecimalSeparator(char separator) {
    gFormat.decimalSeparator = separator;
}

} // namespace akk
