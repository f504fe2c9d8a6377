// Numeric value, integer and decimal text of any text and any number.

#include "fuzz_check.hpp"

#include "document/number_text.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kestrel::fuzzing {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

std::string without_blanks(std::string_view text) {
    std::string compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !is_blank(c); });
    return compact;
}

// The C library reads the same decimal forms; it differs only where the text leaves the range
// of a double, and in the forms it alone knows (inf, nan, 0x), which are left out here.
void compare_with_the_c_library(const std::string& compact, double value) {
    if (compact.empty() || compact.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return;
    const double expected = std::strtod(compact.c_str(), nullptr);
    if (std::isinf(expected))
        require(value == std::copysign(DBL_MAX, expected), "too large gives the largest double");
    else if (std::fpclassify(expected) == FP_SUBNORMAL || expected == 0)
        require(value == expected || value == 0, "too small gives 0");
    else
        require(value == expected, "a decimal number reads as the C library reads it");
}

void check_text(std::string_view text) {
    const double value = numeric_value(text);
    require(std::isfinite(value), "a numeric value is finite");
    const std::string compact = without_blanks(text);
    require(numeric_value(compact) == value, "blanks, tabs and line feeds are ignored");
    require(numeric_value(std::string(text) + "z") == value,
            "reading stops at the first character that does not fit");
    compare_with_the_c_library(compact, value);

    const int integer = integer_of(text);
    if (value >= INT_MIN && value <= INT_MAX)
        require(std::fabs(integer - value) <= 0.5, "the integer is the nearest one");
    else
        require(integer == (value < 0 ? INT_MIN : INT_MAX), "the integer saturates");
}

bool well_formed(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.-E+") == std::string::npos;
}

void check_double(double number) {
    const std::string text = decimal_text(number, Precision::double_precision);
    if (!std::isfinite(number))
        return;
    require(well_formed(text), "decimal text uses digits, \"-\", \".\" and E only");
    const double back = numeric_value(text);
    require(std::fabs(back - number) <= std::fabs(number) * 1e-14 + DBL_TRUE_MIN,
            "decimal text keeps 15 significant digits");
    require(decimal_text(back, Precision::double_precision) == text,
            "decimal text reads back to itself");
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        require(text == std::to_string(static_cast<long long>(number)),
                "an integral value is written as its digits");
    const std::string mantissa = text.substr(0, text.find('E'));
    if (mantissa.find('.') != std::string::npos)
        require(mantissa.back() != '0' && mantissa.back() != '.', "no trailing zeros");
}

void check_float(float number) {
    const std::string text = decimal_text(number, Precision::single_precision);
    if (!std::isfinite(number))
        return;
    require(well_formed(text), "decimal text uses digits, \"-\", \".\" and E only");
    const double back = numeric_value(text);
    require(std::fabs(back - number) <= std::fabs(number) * 1e-6 + FLT_TRUE_MIN,
            "decimal text keeps 7 significant digits");
    if (number == std::trunc(number) && std::fabs(number) < 1e7f)
        require(text == std::to_string(static_cast<long long>(number)),
                "an integral value is written as its digits");
}

} // namespace
} // namespace kestrel::fuzzing

// The last 12 bytes, when there are that many, are a double and a float; the rest is text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel::fuzzing;
    constexpr std::size_t number_bytes = sizeof(double) + sizeof(float);
    const std::size_t text_size = size >= number_bytes ? size - number_bytes : size;
    check_text(std::string_view(reinterpret_cast<const char*>(data), text_size));
    if (size >= number_bytes) {
        double wide = 0;
        float narrow = 0;
        std::memcpy(&wide, data + text_size, sizeof wide);
        std::memcpy(&narrow, data + text_size + sizeof wide, sizeof narrow);
        check_double(wide);
        check_float(narrow);
    }
    return 0;
}
