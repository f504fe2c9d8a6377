#include "window_logic/unit_selection.hpp"

#include <algorithm>

namespace kestrel {
namespace {

const std::string& likeness_of(const SectionUnit& unit, Likeness likeness) {
    return likeness == Likeness::same_type ? unit.type : unit.owner;
}

} // namespace

std::vector<int> units_like(const std::vector<SectionUnit>& units, int base_line,
                            Likeness likeness) {
    const auto model = std::find_if(units.begin(), units.end(), [&](const SectionUnit& unit) {
        return unit.header_line == base_line;
    });
    std::vector<int> like;
    if (model == units.end())
        return like;
    for (const SectionUnit& unit : units)
        if (likeness_of(unit, likeness) == likeness_of(*model, likeness))
            like.push_back(unit.header_line);
    return like;
}

std::vector<int> units_in_box(const std::vector<SectionUnit>& units, MarkerSpot corner,
                              MarkerSpot opposite_corner) {
    const auto [left, right] = std::minmax(corner.left_twips, opposite_corner.left_twips);
    const auto [top, bottom] = std::minmax(corner.top_twips, opposite_corner.top_twips);
    std::vector<int> inside;
    for (const SectionUnit& unit : units) {
        if (!unit.has_position)
            continue;
        const MarkerSpot spot = marker_spot_for(unit.x_position, unit.y_position);
        if (spot.left_twips >= left && spot.left_twips <= right && spot.top_twips >= top &&
            spot.top_twips <= bottom)
            inside.push_back(unit.header_line);
    }
    return inside;
}

} // namespace kestrel
