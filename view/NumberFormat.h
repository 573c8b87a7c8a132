#pragma once
// Number texts as the game shows them: the formats "0" and "0.0", and a
// single-precision number with at most seven significant digits.
#include <string>

namespace akk {

struct NumberFormat {
    char decimalSeparator = ',';

    // "0": whole number, halves rounded away from zero.
    std::string Whole(double v) const;
    // "0.0": one decimal, halves rounded away from zero.
    std::string OneDecimal(double v) const;
    // A float's default text: up to seven significant digits, no trailing zeros,
    // exponent form (E+07, E-05) for very large and very small magnitudes.
    std::string Float(float v) const;
};

// The game's number format (German: decimal comma).
const NumberFormat& GameNumberFormat();
void SetGameDecimalSeparator(char separator);

} // namespace akk
