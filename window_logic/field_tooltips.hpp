#pragma once

#include "document/mission_document.hpp"
#include "window_logic/field_help.hpp"
#include "window_logic/unit_fields.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

namespace unit_field_help {
inline constexpr FieldHelp unit_number{
    "Number of the unit to show, looked up in the chosen difficulty as you type", {}};
inline constexpr FieldHelp difficulty{"Difficulty whose units are shown", "Easy, Medium or Hard"};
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

// The key of the field's line for the unit whose header is at header_line, under the guards of the
// unit fill.
[[nodiscard]] std::optional<std::string> unit_field_key(const MissionDocument& document,
                                                        int header_line, UnitField field);

// The key of a line of the table; none past the line count.
[[nodiscard]] std::optional<std::string> line_key(const MissionDocument& document, int line);

// One line for what the field holds, one for its key when known, one for its range if any.
[[nodiscard]] std::string tooltip_text(const FieldHelp& help,
                                       const std::optional<std::string>& key = std::nullopt);

// For a unit number that finds no unit: the number and the difficulty as the lookup read them.
[[nodiscard]] std::string unit_not_found_text(std::string_view difficulty_text,
                                              std::string_view unit_number_text);

} // namespace kestrel
