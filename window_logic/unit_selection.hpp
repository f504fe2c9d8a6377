#pragma once

#include "window_logic/marker_placement.hpp"
#include "window_logic/section_units.hpp"

#include <vector>

namespace kestrel {

enum class Likeness { same_type, same_owner };

// The header lines of the units like the one whose header is at base_line: of the same type or
// the same owner, their texts compared exactly; that unit included. None when it is not one of
// the units.
[[nodiscard]] std::vector<int> units_like(const std::vector<SectionUnit>& units, int base_line,
                                          Likeness likeness);

// The header lines of the units whose markers stand in the box between two opposite corners in
// the placement area, in twips from its top-left corner, in either order, its edges included. A
// unit without a place to be drawn is in no box.
[[nodiscard]] std::vector<int> units_in_box(const std::vector<SectionUnit>& units,
                                            MarkerSpot corner, MarkerSpot opposite_corner);

} // namespace kestrel
