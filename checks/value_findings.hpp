#pragma once

#include "checks/finding.hpp"
#include "checks/value_rules.hpp"
#include "document/mission_layout.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

class KnownUnitTypes;

// A problem of one value, as a field mark shows it and a finding tells it: the sentence names
// the field and the value, but not the unit or line.
struct ValueFinding {
    Severity severity = Severity::warning;
    Rule rule = Rule::misread_value;
    std::string text; // UTF-8

    bool operator==(const ValueFinding&) const = default;
};

// What a unit's value holds: the unit type is text, every other value a number.
[[nodiscard]] constexpr FieldHolds holds_of(UnitField field) {
    return field == UnitField::unit_type ? FieldHolds::text : FieldHolds::number;
}

// Every map setting holds a number; the end-of-game conditions 0 or 1.
inline constexpr FieldHolds map_setting_holds = FieldHolds::number;

// What is wrong with a unit's value as the mission holds it (its 8-bit bytes): the first that
// applies of a value the game would misread, a value outside its range, and, where known types
// are given and not empty, a unit type none of them matches. Nothing when the value is right.
[[nodiscard]] std::optional<ValueFinding>
unit_value_finding(UnitField field, std::string_view value, const KnownUnitTypes* known_types);

// The same for a map setting's value: a number, and for an end-of-game condition 0 or 1.
[[nodiscard]] std::optional<ValueFinding> map_setting_finding(const MapSettingPlace& setting,
                                                              std::string_view value);

// The finding for a line without "=" where the editor reads the named field's value.
[[nodiscard]] ValueFinding not_a_setting_finding(std::string_view field_name,
                                                 std::string_view line);

} // namespace kestrel
