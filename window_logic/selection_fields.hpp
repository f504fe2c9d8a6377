#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"

#include <array>
#include <string>
#include <vector>

namespace kestrel {

// What the unit editor's fields show for several units at once: each field's value when every
// unit holds the same text, or empty text and a sign that the values differ. The units are given
// by their header lines.
struct SelectionFields {
    UnitFields values;
    std::array<bool, unit_field_table.size()> differing{};

    [[nodiscard]] bool differs(UnitField field) const {
        return differing[static_cast<std::size_t>(field)];
    }
    bool operator==(const SelectionFields&) const = default;
};

// The fields of the units. A field whose line lies outside the table for one of them differs.
[[nodiscard]] SelectionFields selection_fields(const MissionDocument& document,
                                               const std::vector<int>& base_lines);

// The edits of one Save Changes of several units: each field the user changed (its text differs
// from what the fields were filled with; a field whose values differ is changed once it holds
// text) written into that field's line of every unit. Every other line, and every other field's,
// stays as it was, byte for byte; a line that holds no "=" is not a setting and is not written.
[[nodiscard]] TableEdits selection_save_edits(const MissionDocument& document,
                                              const std::vector<int>& base_lines,
                                              const UnitFields& shown,
                                              const SelectionFields& filled);

// A change of a numeric field of every unit, relative to each unit's own value: the amount added,
// or the value scaled to the amount in percent (150 is half as much again).
struct RelativeChange {
    enum class Kind { add, scale };

    UnitField field;
    Kind kind;
    double amount;
};

// The fields a relative change applies to: X and Y position, height, health, angle and kills.
[[nodiscard]] bool changes_relatively(UnitField field);

struct FieldEdits {
    TableEdits edits;
    std::string refusal; // why nothing can be changed: empty when the edits are made
};

// The edits of a relative change of every unit. Results keep to each field's range: health 0 to
// 100; an angle is wrapped into 0 up to 360 (350 + 20 is 10); kills are never negative; X and Y
// stay on the map (0 to 5550, 0 to 4830), and an amount added to them moves the units together,
// shortened so that their places relative to each other stay (group_move_edits); height is not
// bounded. A value written as a whole number stays whole (rounded, halves away from zero).
// Refused, with the unit and its line, when a unit's value is not a number or its line is no
// setting, or when the amount is not a finite number or the field is not one of those above.
[[nodiscard]] FieldEdits relative_change_edits(const MissionDocument& document,
                                               const std::vector<int>& base_lines,
                                               const RelativeChange& change);

} // namespace kestrel
