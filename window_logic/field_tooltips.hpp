#pragma once

#include "document/mission_document.hpp"
#include "window_logic/unit_fields.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// What a field holds and, where the value has one, its range.
struct FieldHelp {
    std::string_view what;
    std::string_view range;
};

// A field of the unit editor and the value it edits.
struct UnitFieldHelp {
    UnitField field;
    FieldHelp help;
};

namespace unit_field_help {
inline constexpr FieldHelp unit_number{
    "Number of the unit to show, looked up in the chosen difficulty as you type", {}};
inline constexpr FieldHelp difficulty{"Difficulty whose units are shown", "Easy, Medium or Hard"};
inline constexpr UnitFieldHelp unit_type{UnitField::unit_type, {"Unit type", {}}};
inline constexpr UnitFieldHelp x_position{
    UnitField::x_position,
    {"X position on the map, in map units; it moves with the marker", "0 to 5550 on the map"}};
inline constexpr UnitFieldHelp height{UnitField::height, {"Height", {}}};
inline constexpr UnitFieldHelp y_position{
    UnitField::y_position,
    {"Y position on the map, in map units; it moves with the marker", "0 to 4830 on the map"}};
inline constexpr UnitFieldHelp owner{
    UnitField::owner,
    {"Owning player: 1 is your own side (blue marker), any other player is red", {}}};
inline constexpr UnitFieldHelp health{UnitField::health, {"Health in percent", "0 to 100"}};
inline constexpr UnitFieldHelp angle{UnitField::angle, {"Facing angle in degrees", "0 to 360"}};
inline constexpr UnitFieldHelp kills{UnitField::kills, {"Number of kills", {}}};
} // namespace unit_field_help

// The map settings editor's fields, in the order of setting_field_lines and end_condition_lines.
namespace map_settings_help {
inline constexpr FieldHelp planet_type{"Planet type, shown only", {}};
inline constexpr FieldHelp fields[] = {{"Line of sight setting", {}},
                                       {"Mapping setting", {}},
                                       {"Tidal strength", {}},
                                       {"Sun strength", {}},
                                       {"Minimum wind speed", {}},
                                       {"Maximum wind speed", {}},
                                       {"Gravity", {}}};
inline constexpr FieldHelp end_conditions[] = {
    {"Win the game when all enemies are destroyed", "0 (off) or 1 (on)"},
    {"Lose the game when the commander is destroyed", "0 (off) or 1 (on)"}};
} // namespace map_settings_help

inline constexpr FieldHelp mission_number_help{"Mission number", "01 to 25"};

// The key of a setting line as the file spells it, without the blanks and tabs around it; none
// when the line has no "=" or nothing before it.
[[nodiscard]] std::optional<std::string> key_of(std::string_view line);

// The key of the field's line for the unit whose header is at base_line, under the guards of the
// unit fill.
[[nodiscard]] std::optional<std::string> unit_field_key(const MissionDocument& document,
                                                        double base_line, UnitField field);

// The key of a line of the table; none past the line count.
[[nodiscard]] std::optional<std::string> line_key(const MissionDocument& document, int line);

// One line for what the field holds, one for its key when known, one for its range if any.
[[nodiscard]] std::string tooltip_text(const FieldHelp& help,
                                       const std::optional<std::string>& key = std::nullopt);

// For a unit number that finds no unit: the number and the difficulty as the lookup read them.
[[nodiscard]] std::string unit_not_found_text(std::string_view difficulty_text,
                                              std::string_view unit_number_text);

} // namespace kestrel
