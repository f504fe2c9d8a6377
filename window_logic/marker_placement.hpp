#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Where a unit's marker stands in the placement area, in twips from the area's top-left corner.
struct MarkerSpot {
    double left_twips = 0;
    double top_twips = 0;

    bool operator==(const MarkerSpot&) const = default;
};

// Whether a position places the marker: a number, or the text the mission holds (`4150;` from
// `YPos=4150; `), which the game reads as its numeric value. Other typed text does not.
[[nodiscard]] bool places_marker(std::string_view position_text, std::string_view filled_text);

// One twip of the placement area is two map units.
[[nodiscard]] MarkerSpot marker_spot_for(std::string_view x_position_text,
                                         std::string_view y_position_text);

// The map position text for a pointer position in twips, computed in single precision.
[[nodiscard]] std::string map_position_text(int area_twips);

// Only the exact text "1" is the user's own side.
[[nodiscard]] bool owned_by_user(std::string_view owner_text);

} // namespace kestrel
