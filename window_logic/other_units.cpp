#include "window_logic/other_units.hpp"

namespace kestrel {

std::vector<OtherUnit> other_units(const MissionDocument& document,
                                   std::string_view difficulty_text, int shown_header_line) {
    std::vector<OtherUnit> units;
    for (const SectionUnit& unit : section_units(document, difficulty_text))
        if (drawn_beside(unit, shown_header_line))
            units.push_back({unit.header_line, marker_spot_for(unit.x_position, unit.y_position),
                             owned_by_user(unit.owner)});
    return units;
}

} // namespace kestrel
