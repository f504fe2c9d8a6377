/*
 * Converts between mission position text and twips on the map, at two map units per twip, and
 * reads ownership from the owner field's text.
 */
#include "unit_editor/marker_placement.hpp"

#include "app/twips.hpp"
#include "document/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

constexpr double map_units_per_twip = 2;
constexpr double farthest_twips = 1'000'000;

} // namespace

MarkerSpot marker_spot_for(std::string_view x_position_text, std::string_view y_position_text) {
    // Example: an X of "2640" becomes 1320 twips.
    return {numeric_value(x_position_text) / map_units_per_twip,
            numeric_value(y_position_text) / map_units_per_twip};
}

std::string map_position_text(int area_twips) {
    // Example: 1320 twips gives the text for 2640. The product is formed in float before
    // decimal_text formats it.
    return decimal_text(static_cast<float>(area_twips) * static_cast<float>(map_units_per_twip));
}

bool owned_by_user(std::string_view owner_text) {
    // Only the exact text "1" counts as the user's own; " 1" and "01" do not.
    return owner_text == "1";
}

int area_pixels_from_twips(double twips) {
    // NaN goes to 0, because std::clamp would pass NaN through and lround gives no defined value
    // for it.
    if (std::isnan(twips))
        return 0;
    const double held = std::clamp(twips, -farthest_twips, farthest_twips);
    // Clamping to a million twips keeps the rounded pixel count far inside int range.
    return static_cast<int>(std::lround(held / twips_per_pixel));
}

} // namespace kestrel
