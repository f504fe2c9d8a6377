#include "window_logic/selection_fields.hpp"

#include "document/setting_value.hpp"
#include "document/value_ranges.hpp"
#include "window_logic/group_placement.hpp"
#include "window_logic/unit_numbers.hpp"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

constexpr double full_angle = angle_degrees.maximum;

// The value kept within the field's range.
double within_range(UnitField field, double value) {
    switch (field) {
    case UnitField::health:
        return std::clamp(value, double{health_percent.minimum}, double{health_percent.maximum});
    case UnitField::angle:
        if (!angle_degrees.holds(value)) {
            value = std::fmod(value, full_angle);
            if (value < 0)
                value += full_angle;
        }
        return value;
    case UnitField::kills:
        return std::max(value, 0.0);
    case UnitField::x_position:
        return std::clamp(value, double{placement_map_x.minimum}, double{placement_map_x.maximum});
    case UnitField::y_position:
        return std::clamp(value, double{placement_map_y.minimum}, double{placement_map_y.maximum});
    default:
        return value;
    }
}

} // namespace

SelectionFields selection_fields(const MissionDocument& document,
                                 const std::vector<int>& base_lines) {
    SelectionFields fields;
    for (const UnitFieldInfo& info : unit_field_table) {
        for (std::size_t unit = 0; unit < base_lines.size(); ++unit) {
            const auto line = unit_line_of(document, base_lines[unit], info.field);
            const std::string value = line ? read_value(document.line(*line)) : std::string{};
            if (unit == 0 && line) {
                fields.values[info.field] = value;
            } else if (!line || value != fields.values[info.field]) {
                fields.values[info.field].clear();
                fields.differing[static_cast<std::size_t>(info.field)] = true;
                break;
            }
        }
    }
    return fields;
}

TableEdits selection_save_edits(const MissionDocument& document, const std::vector<int>& base_lines,
                                const UnitFields& shown, const SelectionFields& filled) {
    TableEdits edits;
    for (const UnitFieldInfo& info : unit_field_table) {
        if (shown[info.field] == filled.values[info.field])
            continue;
        for (const int base_line : base_lines) {
            const auto line = unit_line_of(document, base_line, info.field);
            if (!line || !holds_setting(document.line(*line)))
                continue;
            const std::string_view before = document.line(*line);
            std::string after = replace_value(before, shown[info.field]);
            if (after != before)
                edits.push_back({*line, std::string(before), std::move(after)});
        }
    }
    return edits;
}

bool changes_relatively(UnitField field) {
    return field != UnitField::unit_type && field != UnitField::owner;
}

FieldEdits relative_change_edits(const MissionDocument& document,
                                 const std::vector<int>& base_lines, const RelativeChange& change) {
    const std::string name(name_of(change.field));
    if (!changes_relatively(change.field))
        return {{}, name + " is not changed by an amount."};
    if (!std::isfinite(change.amount))
        return {{}, "The amount is not a number."};
    const bool add = change.kind == RelativeChange::Kind::add;
    if (add && (change.field == UnitField::x_position || change.field == UnitField::y_position)) {
        const MapShift shift = change.field == UnitField::x_position ? MapShift{change.amount, 0}
                                                                     : MapShift{0, change.amount};
        GroupMove move = group_move_edits(document, base_lines, shift);
        return {std::move(move.edits), std::move(move.refusal)};
    }
    FieldEdits result;
    for (const int base_line : base_lines) {
        const UnitNumber number = unit_number(document, base_line, change.field);
        if (!number.refusal.empty())
            return {{}, number.refusal};
        const double value =
            add ? number.value + change.amount : number.value * change.amount / 100;
        // Rounded first, so that a whole number wrapped or clamped stays in range.
        const double rounded = number.whole ? std::round(value) : value;
        const std::string_view before = document.line(number.line);
        std::string after = replace_value(
            before, number_written(within_range(change.field, rounded), number.whole));
        if (after != before)
            result.edits.push_back({number.line, std::string(before), std::move(after)});
    }
    return result;
}

} // namespace kestrel
