#include "document/number_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace kestrel {
namespace {

constexpr double largest_double = std::numeric_limits<double>::max();

bool is_ignored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int digit_value(char c, int radix) {
    int value = -1;
    if (is_digit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// The value of the digits, rounded once to the nearest double (ties to even) however many there
// are: rounding after each digit would round a number of more than 53 bits several times.
double radix_value(std::string_view digits, int radix) {
    const int bits_per_digit = radix == 16 ? 4 : 3;
    std::uint64_t leading = 0; // the leading bits of the number, 61 at least once it is that long
    int dropped_bits = 0;      // how many bits follow them
    bool dropped_ones = false; // whether any of those is a one
    for (char c : digits) {
        const int digit = digit_value(c, radix);
        if (digit < 0)
            break;
        if (leading >> (64 - bits_per_digit) == 0) {
            leading = leading << bits_per_digit | static_cast<std::uint64_t>(digit);
        } else {
            dropped_bits += bits_per_digit;
            dropped_ones = dropped_ones || digit != 0;
        }
    }
    constexpr int double_bits = std::numeric_limits<double>::digits;
    const auto width = static_cast<int>(std::bit_width(leading));
    if (width <= double_bits)
        return static_cast<double>(leading); // exact: nothing was dropped
    const int shift = width - double_bits;
    std::uint64_t kept = leading >> shift;
    const std::uint64_t rest = leading & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (dropped_ones || (kept & 1) != 0)))
        ++kept; // may carry into one bit more, which a double still holds exactly
    if (dropped_bits > std::numeric_limits<double>::max_exponent)
        return largest_double;
    return std::min(std::ldexp(static_cast<double>(kept), shift + dropped_bits), largest_double);
}

// The longest prefix of text that forms a decimal number: sign, digits, fraction, exponent.
struct DecimalPrefix {
    std::string_view text;
    bool negative = false;
    bool has_digits = false;
    // Rough power of ten of the number, used only to tell overflow from underflow.
    long long magnitude = 0;
};

DecimalPrefix decimal_prefix(std::string_view s) {
    DecimalPrefix prefix;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        prefix.negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantissa_start = i;
    bool leading_zeros = true;
    for (; i < s.size() && is_digit(s[i]); ++i) {
        leading_zeros = leading_zeros && s[i] == '0';
        if (!leading_zeros)
            ++prefix.magnitude;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && is_digit(s[i]); ++i) {
            if (leading_zeros && s[i] == '0')
                --prefix.magnitude;
            leading_zeros = leading_zeros && s[i] == '0';
        }
    }
    prefix.has_digits = std::any_of(s.begin() + mantissa_start, s.begin() + i, is_digit);
    if (!prefix.has_digits)
        return prefix;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative_exponent = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative_exponent = s[j] == '-';
            ++j;
        }
        long long exponent = 0;
        const std::size_t exponent_digits = j;
        for (; j < s.size() && is_digit(s[j]); ++j)
            exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000'000LL);
        if (j > exponent_digits) {
            end = j;
            prefix.magnitude += negative_exponent ? -exponent : exponent;
        }
    }
    prefix.text = s.substr(0, end);
    return prefix;
}

double decimal_value(std::string_view s) {
    const DecimalPrefix prefix = decimal_prefix(s);
    if (!prefix.has_digits)
        return 0;
    std::string_view number = prefix.text;
    if (number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        const double bound = prefix.magnitude > 0 ? largest_double : 0.0;
        return prefix.negative ? -bound : bound;
    }
    return value;
}

std::string with_upper_exponent(std::string text) {
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

template <typename Number> std::string decimal_text_of(Number value, int significant_digits) {
    if (value == 0)
        return "0"; // also for negative zero
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significant_digits);
    return with_upper_exponent(std::string(buffer, result.ptr));
}

std::string without_ignored(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !is_ignored(c); });
    return compact;
}

// 16 or 8 for a text that starts with &H or &O, else 0.
int radix_of(std::string_view compact) {
    if (compact.size() < 2 || compact[0] != '&')
        return 0;
    if (compact[1] == 'h' || compact[1] == 'H')
        return 16;
    if (compact[1] == 'o' || compact[1] == 'O')
        return 8;
    return 0;
}

} // namespace

double numeric_value(std::string_view text) {
    const std::string compact = without_ignored(text);
    if (const int radix = radix_of(compact))
        return radix_value(std::string_view(compact).substr(2), radix);
    if (!compact.empty() && compact[0] == '&')
        return 0;
    return decimal_value(compact);
}

bool is_number(std::string_view text) {
    const std::string compact = without_ignored(text);
    if (const int radix = radix_of(compact))
        return compact.size() > 2 &&
               std::all_of(compact.begin() + 2, compact.end(),
                           [radix](char c) { return digit_value(c, radix) >= 0; });
    const DecimalPrefix prefix = decimal_prefix(compact);
    return prefix.has_digits && prefix.text.size() == compact.size();
}

std::string decimal_text(double value, Precision precision) {
    if (precision == Precision::single_precision)
        return decimal_text_of(static_cast<float>(value), 7);
    return decimal_text_of(value, 15);
}

int integer_of(std::string_view text) {
    const double rounded = std::round(numeric_value(text));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(rounded, lowest, highest));
}

} // namespace kestrel
