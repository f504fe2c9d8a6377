#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The number of a text as the mission files and the editor's fields write it: blanks, tabs and
// line feeds are ignored, a number is read from the start (sign, digits, fraction, exponent, or
// &H hexadecimal / &O octal digits) up to the first character that does not fit; no number is 0.
// A magnitude too large for a double gives the largest finite double of that sign.
[[nodiscard]] double numeric_value(std::string_view text);

// True when the whole text, blanks, tabs and line feeds aside, is one number of the forms
// numeric_value reads: nothing before it, nothing after it.
[[nodiscard]] bool is_number(std::string_view text);

enum class Precision {
    double_precision, // 15 significant digits at most
    single_precision, // the value rounded to a float, 7 significant digits at most
};

// Integral values as plain digits, others with a full stop and no trailing zeros. Very large or
// small magnitudes use an exponent (1E+20, 1.5E-07).
[[nodiscard]] std::string decimal_text(double value, Precision precision);

// The numeric value rounded to the nearest integer, halves away from zero, saturated to the
// range of int.
[[nodiscard]] int integer_of(std::string_view text);

} // namespace kestrel
