/*
 * Checks each unit block's values and, within each section, whether two units stand at one place.
 * check_units runs the value checks unit by unit and then the place check for the section,
 * appending to the caller's findings. A value's line is the unit's header line plus the field's
 * offset in the block. A line past the block's end is left to the block-length check.
 */
#include "checks/check_steps.hpp"
#include "checks/value_findings.hpp"
#include "document/number_text.hpp"
#include "document/setting_value.hpp"

#include <map>
#include <utility>

namespace kestrel {
namespace {

Finding unit_field_finding(const OutlineSection& section, const OutlineUnit& unit, UnitField field,
                           ValueFinding found) {
    // The finding points at the field's own line and opens with the unit's title, such as "Easy
    // unit 3: ", so its text stands alone in a list.
    return unit_finding(section, unit, found.severity, found.rule,
                        unit.header_line + line_offset_of(field), field,
                        unit_title(section, unit) + ": " + found.text);
}

// The unit's value of the field when its line lies within the block and holds a setting.
std::optional<std::string> value_in_block(const MissionDocument& document, const OutlineUnit& unit,
                                          UnitField field) {
    const int line = unit.header_line + line_offset_of(field);
    // A line past the block or without a setting gives nothing, so the place check passes over
    // that unit.
    if (line > unit.last_line || !holds_setting(document.line(line)))
        return std::nullopt;
    return read_value(document.line(line));
}

void check_unit_values(const MissionDocument& document, const OutlineSection& section,
                       const OutlineUnit& unit, const KnownUnitTypes* known_types,
                       std::vector<Finding>& findings) {
    for (const UnitValuePlace& place : unit_value_places) {
        const int line = unit.header_line + place.offset;
        // A block too short to hold the line is a finding of its own.
        if (line > unit.last_line)
            continue;
        const std::string_view text = document.line(line);
        std::optional<ValueFinding> found =
            holds_setting(text) ? unit_value_finding(place.field, read_value(text), known_types)
                                : not_a_setting_finding(place.name, text);
        if (found)
            findings.push_back(unit_field_finding(section, unit, place.field, std::move(*found)));
    }
}

void check_places(const MissionDocument& document, const OutlineSection& section,
                  std::vector<Finding>& findings) {
    // Units are keyed by the numbers read rather than by their texts, and only within one section,
    // so units of different difficulties may share a place.
    std::map<std::pair<double, double>, const OutlineUnit*> first_at;
    for (const OutlineUnit& unit : section.units) {
        const auto x = value_in_block(document, unit, UnitField::x_position);
        const auto y = value_in_block(document, unit, UnitField::y_position);
        if (!x || !y || !is_number(*x) || !is_number(*y))
            continue;
        const std::pair place{numeric_value(*x), numeric_value(*y)};
        // The first unit at a place is kept. Each later unit there gets a finding that points back
        // to it and is focused on the later unit's X field.
        const auto [first, added] = first_at.try_emplace(place, &unit);
        if (added)
            continue;
        const std::string where = "X " + decimal_text(place.first, Precision::double_precision) +
                                  ", Y " + decimal_text(place.second, Precision::double_precision);
        findings.push_back(unit_finding(section, unit, Severity::warning, Rule::same_place,
                                        unit.header_line, UnitField::x_position,
                                        unit_title(section, unit) +
                                            " stands at the same place as " +
                                            unit_title(section, *first->second) + " (line " +
                                            std::to_string(first->second->header_line) + "), " +
                                            where + ": one hides the other. Move one of them."));
    }
}

} // namespace

void check_units(const MissionDocument& document, const std::vector<OutlineSection>& sections,
                 const KnownUnitTypes* known_types, std::vector<Finding>& findings) {
    for (const OutlineSection& section : sections) {
        for (const OutlineUnit& unit : section.units)
            check_unit_values(document, section, unit, known_types, findings);
        check_places(document, section, findings);
    }
}

} // namespace kestrel
