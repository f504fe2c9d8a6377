#pragma once

namespace kestrel {

// The ranges the game gives a unit's values, and the part of the map the editor places units on.

struct ValueRange {
    int minimum;
    int maximum;

    [[nodiscard]] constexpr bool holds(double value) const {
        return value >= minimum && value <= maximum;
    }
};

inline constexpr ValueRange health_percent{0, 100};
inline constexpr ValueRange angle_degrees{0, 360};
// The placement map covers 2775 x 2415 twips at two map units a twip.
inline constexpr ValueRange placement_map_x{0, 5550};
inline constexpr ValueRange placement_map_y{0, 4830};

} // namespace kestrel
