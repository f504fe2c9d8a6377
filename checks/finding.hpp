#pragma once

#include "document/mission_layout.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrel {

enum class Severity {
    error,   // the game, or the editor, would read the mission otherwise than meant
    warning, // likely a mistake
};

// The rule that found a problem: each has its own name in the command line's JSON.
enum class Rule {
    misread_value,     // a ";", or text where a number is expected
    not_a_setting,     // a line without "=" where the editor reads a value
    end_condition,     // a win or lose condition other than 0 or 1
    short_mission,     // the mission ends before the map settings' lines
    off_the_map,       // a unit outside the placement map
    health_range,      // a health outside 0 to 100
    angle_range,       // an angle outside 0 to 360
    same_place,        // two units of one difficulty at one place
    numbering_gap,     // a section's unit numbers skip some
    numbering_repeat,  // a unit number used twice in a section
    unreachable_unit,  // a unit header the editor's lookup never finds, such as [unit04]
    missing_section,   // a difficulty without its section
    repeated_section,  // a difficulty with two sections
    short_unit_block,  // a unit block with fewer lines than the editor reads
    unknown_unit_type, // a unit type that none of the known types matches
};

// A map setting, by its line (one of map_setting_places).
struct MapSettingField {
    int line = 0;

    bool operator==(const MapSettingField&) const = default;
};

// The field a finding is about, so that a window can put the focus in it: a unit's field, a map
// setting, or neither (a section, a unit as a whole).
using CheckedField = std::variant<std::monostate, UnitField, MapSettingField>;

// One problem of a mission, told in a sentence that says what is wrong and what would be right.
struct Finding {
    Severity severity = Severity::warning;
    Rule rule = Rule::misread_value;
    int line = 1; // the line concerned, from 1
    // The difficulty concerned: 0 Easy, 1 Medium, 2 Hard, as the schema headers number them.
    std::optional<int> difficulty;
    // The unit concerned: its header line (where the editor shows it from) and its number.
    int unit_header_line = 0;
    std::optional<long long> unit_number;
    CheckedField field;
    std::string text; // UTF-8

    bool operator==(const Finding&) const = default;
};

[[nodiscard]] std::string_view severity_name(Severity severity); // "error", "warning"
[[nodiscard]] std::string_view rule_name(Rule rule);             // "numbering-gap", ...
// "Easy", "Medium", "Hard" for the schema numbers 0, 1 and 2, "Schema N" for another.
[[nodiscard]] std::string difficulty_name(int schema);
// The field's name ("Height", "Gravity"); empty for none.
[[nodiscard]] std::string_view field_name(const CheckedField& field);

} // namespace kestrel
