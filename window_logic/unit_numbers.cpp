#include "window_logic/unit_numbers.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"
#include "document/unit_lookup.hpp"
#include "document/unit_section_checks.hpp"

#include <cmath>

namespace kestrel {
namespace {

std::string field_of_unit(const MissionDocument& document, int base_line, UnitField field) {
    const auto number = header_number(document.line(base_line), unit_header_prefix);
    return "The " + std::string(name_of(field)) + " of unit " + std::string(number.value_or("?")) +
           " (line " + std::to_string(base_line) + ")";
}

} // namespace

UnitNumber unit_number(const MissionDocument& document, int base_line, UnitField field) {
    const auto line = unit_line_of(document, base_line, field);
    if (!line)
        return {.line = 0,
                .value = 0,
                .whole = false,
                .refusal = field_of_unit(document, base_line, field) +
                           " lies past the mission's last line."};
    const std::string_view text = document.line(*line);
    const std::string value = read_value(text);
    if (!holds_setting(text) || !is_number(value))
        return {.line = *line,
                .value = 0,
                .whole = false,
                .refusal = field_of_unit(document, base_line, field) + " is not a number (line " +
                           std::to_string(*line) + ": \"" + std::string(trimmed(text)) + "\")."};
    const double number = numeric_value(value);
    return {.line = *line, .value = number, .whole = std::floor(number) == number, .refusal = {}};
}

std::string number_written(double value, bool whole) {
    if (whole)
        value = std::round(value);
    // No "-0".
    if (value == 0)
        value = 0;
    return decimal_text(value, Precision::double_precision);
}

} // namespace kestrel
