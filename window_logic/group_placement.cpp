#include "window_logic/group_placement.hpp"

#include "document/number_text.hpp"
#include "document/setting_value.hpp"
#include "document/value_ranges.hpp"
#include "window_logic/unit_numbers.hpp"

#include <algorithm>

namespace kestrel {
namespace {

// The shift along one axis that keeps every place within the map's range, or no further out.
double clamped_along(double wanted, double lowest, double highest, ValueRange map) {
    return std::clamp(wanted, std::min(0.0, map.minimum - lowest),
                      std::max(0.0, map.maximum - highest));
}

struct UnitPlace {
    UnitNumber x;
    UnitNumber y;
};

// The places of the units, or why one has none.
std::vector<UnitPlace> places_of(const MissionDocument& document,
                                 const std::vector<int>& base_lines, std::string& refusal) {
    std::vector<UnitPlace> places;
    for (const int base_line : base_lines) {
        UnitPlace place{unit_number(document, base_line, UnitField::x_position),
                        unit_number(document, base_line, UnitField::y_position)};
        refusal = !place.x.refusal.empty() ? place.x.refusal : place.y.refusal;
        if (!refusal.empty())
            return {};
        places.push_back(std::move(place));
    }
    return places;
}

} // namespace

MapShift clamped_shift(const std::vector<MapPlace>& places, MapShift wanted) {
    if (places.empty())
        return {};
    const auto [left, right] =
        std::minmax_element(places.begin(), places.end(),
                            [](const MapPlace& a, const MapPlace& b) { return a.x < b.x; });
    const auto [top, bottom] =
        std::minmax_element(places.begin(), places.end(),
                            [](const MapPlace& a, const MapPlace& b) { return a.y < b.y; });
    return {clamped_along(wanted.x, left->x, right->x, placement_map_x),
            clamped_along(wanted.y, top->y, bottom->y, placement_map_y)};
}

GroupMove group_move_edits(const MissionDocument& document, const std::vector<int>& base_lines,
                           MapShift wanted) {
    GroupMove move;
    const std::vector<UnitPlace> places = places_of(document, base_lines, move.refusal);
    if (!move.refusal.empty())
        return move;
    std::vector<MapPlace> map_places;
    for (const UnitPlace& place : places)
        map_places.push_back({place.x.value, place.y.value});
    move.shift = clamped_shift(map_places, wanted);
    for (const UnitPlace& place : places) {
        for (const auto& [number, shift] :
             {std::pair{&place.x, move.shift.x}, std::pair{&place.y, move.shift.y}}) {
            const std::string_view before = document.line(number->line);
            std::string after =
                replace_value(before, number_written(number->value + shift, number->whole));
            if (after != before)
                move.edits.push_back({number->line, std::string(before), std::move(after)});
        }
    }
    return move;
}

MapShift drag_shift(const MissionDocument& document, int dragged_base_line, int left_twips,
                    int top_twips) {
    std::string refusal;
    const std::vector<UnitPlace> places = places_of(document, {dragged_base_line}, refusal);
    if (!refusal.empty())
        return {};
    return {numeric_value(map_position_text(left_twips)) - places[0].x.value,
            numeric_value(map_position_text(top_twips)) - places[0].y.value};
}

UnitsChange duplicate_beside(const MissionDocument& document, std::string_view difficulty_text,
                             const std::vector<int>& header_lines) {
    const auto beside = [&document](const UnitBlock& original, std::vector<std::string>& lines) {
        std::string refusal;
        const std::vector<UnitPlace> places = places_of(document, {original.header_line}, refusal);
        if (!refusal.empty())
            return refusal;
        const UnitPlace& place = places[0];
        const MapShift shift = clamped_shift({{place.x.value, place.y.value}},
                                             {map_units_per_pixel, map_units_per_pixel});
        for (const auto& [field, number, by] :
             {std::tuple{UnitField::x_position, &place.x, shift.x},
              std::tuple{UnitField::y_position, &place.y, shift.y}}) {
            std::string& line = lines[static_cast<std::size_t>(line_offset_of(field))];
            line = replace_value(line, number_written(number->value + by, number->whole));
        }
        return std::string{};
    };
    return duplicate_units(document, difficulty_text, header_lines, beside);
}

} // namespace kestrel
