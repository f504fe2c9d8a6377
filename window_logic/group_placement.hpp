#pragma once

#include "document/mission_document.hpp"
#include "document/unit_blocks.hpp"
#include "window_logic/marker_placement.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// One pixel of the placement area (15 twips), in map units.
inline constexpr double map_units_per_pixel = 30;

// A move on the map, in map units.
struct MapShift {
    double x = 0;
    double y = 0;

    bool operator==(const MapShift&) const = default;
};

// A unit's place on the map, in map units.
struct MapPlace {
    double x = 0;
    double y = 0;

    bool operator==(const MapPlace&) const = default;
};

// The shift nearest to the one wanted that moves the places together without taking any of them
// off the map, or further off than it already stands on that side: a place off the map may come
// back onto it, and a group wider than the map does not move across it.
[[nodiscard]] MapShift clamped_shift(const std::vector<MapPlace>& places, MapShift wanted);

struct GroupMove {
    TableEdits edits;
    MapShift shift;      // as made, clamped
    std::string refusal; // why nothing moves: empty when the edits move the units
};

// The edits that move the units (by their header lines) together by the shift, clamped: each
// unit's X and Y lines get its value plus the shift, a whole number staying whole. Refused, with
// the unit and its line, when a unit's X or Y is not a number or its line is no setting.
[[nodiscard]] GroupMove group_move_edits(const MissionDocument& document,
                                         const std::vector<int>& base_lines, MapShift wanted);

// The shift that takes the dragged unit's marker to the pointer in the placement area, in twips
// from its top-left corner, as a drag of that unit alone would place it (map_position_text).
// Nothing moves when its X or Y is not a number.
[[nodiscard]] MapShift drag_shift(const MissionDocument& document, int dragged_base_line,
                                  int left_twips, int top_twips);

// Copies of the units, each placed one map pixel right and down of its original, clamped as a
// group of one (clamped_shift): duplicate_units for the unit editor. Refused when an original's X
// or Y is not a number.
[[nodiscard]] UnitsChange duplicate_beside(const MissionDocument& document,
                                           std::string_view difficulty_text,
                                           const std::vector<int>& header_lines);

} // namespace kestrel
