#include "window_logic/marker_placement.hpp"

#include "document/number_text.hpp"

namespace kestrel {
namespace {

constexpr double map_units_per_twip = 2;

} // namespace

bool places_marker(std::string_view position_text, std::string_view filled_text) {
    return is_number(position_text) || position_text == filled_text;
}

MarkerSpot marker_spot_for(std::string_view x_position_text, std::string_view y_position_text) {
    return {numeric_value(x_position_text) / map_units_per_twip,
            numeric_value(y_position_text) / map_units_per_twip};
}

std::string map_position_text(int area_twips) {
    // Computed in single precision, as the pointer position always was.
    const float map_units = static_cast<float>(area_twips) * static_cast<float>(map_units_per_twip);
    return decimal_text(map_units, Precision::single_precision);
}

bool owned_by_user(std::string_view owner_text) {
    return owner_text == "1";
}

} // namespace kestrel
