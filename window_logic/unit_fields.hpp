#pragma once

#include "document/mission_document.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrel {

struct SliderRange {
    int minimum;
    int maximum;
};

inline constexpr SliderRange health_range{0, 100};
inline constexpr SliderRange angle_range{0, 360};

// A slider's value as the unit editor holds it. A value that the slider cannot show (outside its
// range, or not a number) is kept as its line's text, and the slider stands at the nearest end;
// Save Changes leaves that line as it is until the user moves the slider.
struct SliderValue {
    int position = 0;
    std::optional<std::string> kept;

    bool operator==(const SliderValue&) const = default;
};

// What the unit editor's fields hold for one unit: texts as the user typed them, the two
// sliders' values.
struct UnitFields {
    std::string unit_type;
    std::string x_position;
    std::string height;
    std::string y_position;
    std::string owner;
    SliderValue health;
    SliderValue angle;
    std::string kills;

    bool operator==(const UnitFields&) const = default;
};

enum class UnitField { unit_type, x_position, height, y_position, owner, health, angle, kills };

// Where each value stands: this many lines below its unit's header line.
[[nodiscard]] constexpr int line_offset_of(UnitField field) {
    switch (field) {
    case UnitField::unit_type:
        return 2;
    case UnitField::x_position:
        return 4;
    case UnitField::height:
        return 5;
    case UnitField::y_position:
        return 6;
    case UnitField::owner:
        return 7;
    case UnitField::health:
        return 8;
    case UnitField::angle:
        return 9;
    case UnitField::kills:
        return 10;
    }
    return 0;
}

// The line of the field's value for the unit whose header is at base_line; nothing when it lies
// outside the table (base line below 1, or past the line count).
[[nodiscard]] std::optional<int> unit_line_of(const MissionDocument& document, double base_line,
                                              UnitField field);

// Takes the unit's values from the lines below its header line base_line. A value whose line
// lies outside the table (base line below 1, or past the line count) leaves its field as it was.
void fill_unit_fields(const MissionDocument& document, double base_line, UnitFields& fields);

// Writes the fields into the lines below the header line, under the same guard as the fill.
// base_line is asked again before each line, as the base line field is the one authority on
// which unit is shown. A line that holds no "=" is not a setting and is never written, and
// neither is a slider's line while the slider keeps a value it cannot show.
void save_unit_fields(MissionDocument& document, const std::function<double()>& base_line,
                      const UnitFields& fields);

// The fields of the unit at base_line whose lines exist but hold no "=": Save Changes cannot save
// them.
[[nodiscard]] std::vector<UnitField> fields_without_setting(const MissionDocument& document,
                                                            double base_line);

// Whether the fields shown hold an edit that Save Changes would put into the table: a field that
// differs from what it held when the unit was filled or last saved, on a line it writes.
[[nodiscard]] bool has_unsaved_field_edits(const MissionDocument& document, double base_line,
                                           const UnitFields& shown, const UnitFields& filled);

} // namespace kestrel
