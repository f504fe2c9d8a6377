/*
 * Turns one value of a unit or a map setting into at most one finding, worded for the user. Each
 * value first goes through the shared value rules, which name any problem from the value's 8-bit
 * bytes and the characters they stand for. Only a value that passes is checked further: against
 * its field's range, as an end-of-game condition, or as a unit type against the known types.
 * not_a_setting_finding covers a line the editor cannot read as a setting at all.
 */
#include "checks/value_findings.hpp"

#include "checks/text_conversion.hpp"
#include "checks/unit_types.hpp"
#include "checks/value_rules.hpp"
#include "document/number_text.hpp"
#include "document/value_ranges.hpp"
#include "storage/eight_bit_text.hpp"

#include <algorithm>

#include <cmath>

namespace kestrel {
namespace {

std::string number_text(double value) {
    return decimal_text(value, Precision::double_precision);
}

std::string range_text(ValueRange range) {
    return std::to_string(range.minimum) + " to " + std::to_string(range.maximum);
}

// What the value rules find, as the game would misread it.
std::optional<ValueFinding> misread_finding(std::string_view name, std::string_view value,
                                            FieldHolds holds) {
    // value_problem checks these characters together with the raw bytes, and
    // value_problem_sentence names characters taken from them.
    const std::u16string characters = mission_characters(value);
    const ValueProblem problem = value_problem(characters, value, holds);
    if (problem == ValueProblem::none)
        return std::nullopt;
    // Every problem found here is reported as an error under the one rule, not_a_number included.
    return ValueFinding{Severity::error, Rule::misread_value,
                        std::string(name) + " " + quoted_text(value) + ". " +
                            value_problem_sentence(problem, characters)};
}

std::optional<ValueFinding> range_finding(UnitField field, double value) {
    const std::string subject = std::string(place_of(field).name) + " " + number_text(value);
    switch (field) {
    case UnitField::x_position:
    case UnitField::y_position: {
        // x and y each have their own range on the placement map.
        const ValueRange range = field == UnitField::x_position ? placement_map_x : placement_map_y;
        if (range.holds(value))
            return std::nullopt;
        return ValueFinding{Severity::warning, Rule::off_the_map,
                            subject + " is off the placement map, which runs from " +
                                range_text(range) + ". Move the unit onto the map."};
    }
    case UnitField::health:
        if (health_percent.holds(value))
            return std::nullopt;
        return ValueFinding{Severity::warning, Rule::health_range,
                            subject +
                                " is outside 0 to 100 percent. Write a health from 0 to 100."};
    case UnitField::angle: {
        if (angle_degrees.holds(value))
            return std::nullopt;
        const double turn = angle_degrees.maximum;
        // The floored remainder stays non-negative for negative values. With a maximum of 360, -90
        // gives -90 - (-1 × 360) = 270, and 450 gives 90.
        const double same_way = value - std::floor(value / turn) * turn;
        return ValueFinding{Severity::warning, Rule::angle_range,
                            subject + " is outside the game's 0 to 360 degrees. Write " +
                                number_text(same_way) + ", which faces the same way."};
    }
    // Other number fields have no range to check here.
    default:
        return std::nullopt;
    }
}

std::optional<ValueFinding> unit_type_finding(std::string_view type, const KnownUnitTypes& known) {
    // knows compares keys in capitals, so a type that differs only in ASCII case gets no finding.
    if (known.knows(type))
        return std::nullopt;
    std::string text = "Unit type " + quoted_text(type) +
                       " is in neither the game's other missions nor unit-types.txt";
    // nearest offers only a type within its length-based limit, so short or far-off names get the
    // plain advice instead.
    if (const auto nearest = known.nearest(type))
        text += ": did you mean " + quoted_text(*nearest) + "?";
    else
        text += ". Check its spelling, or add it to unit-types.txt if it is right.";
    return ValueFinding{Severity::warning, Rule::unknown_unit_type, std::move(text)};
}

} // namespace

std::optional<ValueFinding> unit_value_finding(UnitField field, std::string_view value,
                                               const KnownUnitTypes* known_types) {
    const FieldHolds holds = holds_of(field);
    // A misread value ends the checks, so a value gets at most one finding.
    if (auto misread = misread_finding(place_of(field).name, value, holds))
        return misread;
    if (holds == FieldHolds::number)
        return range_finding(field, numeric_value(value));
    // With no known types, or none that count, every type would look unknown, so the type is not
    // checked.
    if (known_types && !known_types->empty())
        return unit_type_finding(value, *known_types);
    return std::nullopt;
}

std::optional<ValueFinding> map_setting_finding(const MapSettingPlace& setting,
                                                std::string_view value) {
    if (auto misread = misread_finding(setting.name, value, map_setting_holds))
        return misread;
    // An end-of-game condition is recognised by its line among the map settings, not by its name.
    const bool end_condition = std::find(end_condition_lines.begin(), end_condition_lines.end(),
                                         setting.line) != end_condition_lines.end();
    const double number = numeric_value(value);
    // A value such as 1.0 compares equal to 1 and passes. Values such as 2 or 0.5 do not.
    if (end_condition && number != 0 && number != 1)
        return ValueFinding{Severity::error, Rule::end_condition,
                            std::string(setting.name) + " " + quoted_text(value) +
                                " is neither 0 (off) nor 1 (on), which the game writes here. "
                                "Write 0 or 1."};
    return std::nullopt;
}

ValueFinding not_a_setting_finding(std::string_view field_name, std::string_view line) {
    // This finding is always an error, unlike the warnings about ranges.
    return ValueFinding{Severity::error, Rule::not_a_setting,
                        "The line holds no setting (" + quoted_text(line) +
                            ") where the editor reads " + std::string(field_name) +
                            ": the lines here are not laid out as the editor reads them."};
}

} // namespace kestrel
