#pragma once

#include "document/mission_document.hpp"
#include "document/mission_layout.hpp"
#include "window_logic/field_help.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct SliderRange {
    int minimum;
    int maximum;
};

inline constexpr SliderRange health_range{0, 100};
inline constexpr SliderRange angle_range{0, 360};

// One field of the unit editor: what it holds and the range of the slider that sets it, if one
// does. Its name and where its value stands are the mission's layout (place_of); whether its value
// is a number, the checks' rules (holds_of).
struct UnitFieldInfo {
    UnitField field;
    FieldHelp help;
    std::optional<SliderRange> slider;
};

// The unit's fields in the order in which they are filled, which is the order of UnitField.
inline constexpr std::array<UnitFieldInfo, 8> unit_field_table{{
    {UnitField::unit_type, {"Unit type", {}}, std::nullopt},
    {UnitField::x_position,
     {"X position on the map, in map units; it moves with the marker", "0 to 5550 on the map"},
     std::nullopt},
    {UnitField::height, {"Height", {}}, std::nullopt},
    {UnitField::y_position,
     {"Y position on the map, in map units; it moves with the marker", "0 to 4830 on the map"},
     std::nullopt},
    {UnitField::owner,
     {"Owning player: 1 is your own side (blue marker), any other player is red", {}},
     std::nullopt},
    {UnitField::health, {"Health in percent", "0 to 100"}, health_range},
    {UnitField::angle, {"Facing angle in degrees", "0 to 360"}, angle_range},
    {UnitField::kills, {"Number of kills", {}}, std::nullopt},
}};

[[nodiscard]] constexpr const UnitFieldInfo& info_of(UnitField field) {
    return unit_field_table[static_cast<std::size_t>(field)];
}

// What the unit editor's fields hold for one unit: texts as the user typed them; a slider's
// field holds the text its box beside the slider shows.
class UnitFields {
  public:
    [[nodiscard]] std::string& operator[](UnitField field) {
        return texts_[static_cast<std::size_t>(field)];
    }
    [[nodiscard]] const std::string& operator[](UnitField field) const {
        return texts_[static_cast<std::size_t>(field)];
    }

    // The texts in the order of the unit field table.
    [[nodiscard]] std::vector<std::string> texts() const { return {texts_.begin(), texts_.end()}; }
    [[nodiscard]] static UnitFields from_texts(const std::vector<std::string>& texts) {
        UnitFields fields;
        for (std::size_t at = 0; at < texts.size() && at < fields.texts_.size(); ++at)
            fields.texts_[at] = texts[at];
        return fields;
    }

    bool operator==(const UnitFields&) const = default;

  private:
    std::array<std::string, unit_field_table.size()> texts_;
};

// Where a slider stands for a value: the nearest whole number within its range.
[[nodiscard]] int slider_position_for(std::string_view value, SliderRange range);

// The line of the field's value for the unit whose header is at header_line; nothing when it lies
// outside the table (header line below 1, or past the line count).
[[nodiscard]] std::optional<int> unit_line_of(const MissionDocument& document, int header_line,
                                              UnitField field);

// Takes the unit's values from the lines below the header line at header_line. A value whose line
// lies outside the table (header line below 1, or past the line count) leaves its field as it was.
void fill_unit_fields(const MissionDocument& document, int header_line, UnitFields& fields);

// Writes into the lines below the header line, under the same guard as the fill, the fields the
// user changed: those whose text differs from what they held when the unit was filled or last
// saved. A field the user did not change leaves its line exactly as it was, and a line that holds
// no "=" is not a setting and is never written.
void save_unit_fields(MissionDocument& document, int header_line, const UnitFields& shown,
                      const UnitFields& filled);

// The fields of the unit at header_line whose lines exist but hold no "=": Save Changes cannot save
// them.
[[nodiscard]] std::vector<UnitField> fields_without_setting(const MissionDocument& document,
                                                            int header_line);

// Whether the fields shown hold an edit that Save Changes would put into the table: a field that
// differs from what it held when the unit was filled or last saved, on a line it writes.
[[nodiscard]] bool has_unsaved_field_edits(const MissionDocument& document, int header_line,
                                           const UnitFields& shown, const UnitFields& filled);

} // namespace kestrel
