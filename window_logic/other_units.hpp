#pragma once

#include "document/mission_document.hpp"
#include "window_logic/marker_placement.hpp"
#include "window_logic/section_units.hpp"

#include <string_view>
#include <vector>

namespace kestrel {

// A unit drawn beside the one shown, for orientation only.
struct OtherUnit {
    int header_line = 0;
    MarkerSpot spot;
    bool owned_by_user = false;

    bool operator==(const OtherUnit&) const = default;
};

// Whether a unit of the section stands on the map beside the one shown: it is another unit, and
// it has a place to be drawn.
[[nodiscard]] inline bool drawn_beside(const SectionUnit& unit, int shown_header_line) {
    return unit.header_line != shown_header_line && unit.has_position;
}

// The units of the difficulty's section, in file order, except the one whose header is at
// shown_header_line. The section runs from the first line ending with the difficulty's schema
// header to the next line ending with any schema header; a unit is a line ending with [unitN]
// for a whole number N. A unit whose X or Y line lies past the line count is left out: it has no
// place to be drawn.
[[nodiscard]] std::vector<OtherUnit> other_units(const MissionDocument& document,
                                                 std::string_view difficulty_text,
                                                 int shown_header_line);

} // namespace kestrel
