#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrel {

// Where the editor finds a mission's values: the map settings at fixed line numbers, and a unit's
// values at fixed offsets below its header line. Everything else in a mission is opaque to it.

enum class UnitField { unit_type, x_position, height, y_position, owner, health, angle, kills };

struct UnitValuePlace {
    UnitField field;
    std::string_view name;
    int offset; // lines below the unit's header line
};

// In the order of UnitField. Offsets 1 and 3 hold nothing the editor uses.
inline constexpr std::array<UnitValuePlace, 8> unit_value_places{{
    {UnitField::unit_type, "Unit type", 2},
    {UnitField::x_position, "X position", 4},
    {UnitField::height, "Height", 5},
    {UnitField::y_position, "Y position", 6},
    {UnitField::owner, "Owner", 7},
    {UnitField::health, "Health", 8},
    {UnitField::angle, "Angle", 9},
    {UnitField::kills, "Kills", 10},
}};

// The offset of the last line below its header that the editor reads of a unit.
inline constexpr int last_unit_offset = 10;

[[nodiscard]] constexpr const UnitValuePlace& place_of(UnitField field) {
    return unit_value_places[static_cast<std::size_t>(field)];
}

// Where each value stands: this many lines below its unit's header line.
[[nodiscard]] constexpr int line_offset_of(UnitField field) {
    return place_of(field).offset;
}

[[nodiscard]] constexpr std::string_view name_of(UnitField field) {
    return place_of(field).name;
}

struct MapSettingPlace {
    std::string_view name; // as the map settings editor's label names it
    int line;
};

// The planet type first (shown only), then the settings edited as text, then the two end-of-game
// conditions.
inline constexpr std::array<MapSettingPlace, 10> map_setting_places{{
    {"Planet Type", 5},
    {"Line Of Sight Settings", 10},
    {"Mapping Settings", 11},
    {"Tidal Strength", 12},
    {"Sun Strength", 13},
    {"Min. Wind Speed", 17},
    {"Max. Wind Speed", 18},
    {"Gravity", 19},
    {"All Enemies Destroyed", 24},
    {"Commander Destroyed", 25},
}};

namespace layout_detail {
template <std::size_t first, std::size_t count> constexpr std::array<int, count> setting_lines() {
    std::array<int, count> lines{};
    for (std::size_t i = 0; i < count; ++i)
        lines[i] = map_setting_places[first + i].line;
    return lines;
}
} // namespace layout_detail

inline constexpr int planet_type_line = map_setting_places[0].line;
inline constexpr std::array<int, 7> setting_field_lines = layout_detail::setting_lines<1, 7>();
inline constexpr std::array<int, 2> end_condition_lines = layout_detail::setting_lines<8, 2>();

} // namespace kestrel
