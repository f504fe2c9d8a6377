/*
 * Keeps one selection of units, a sorted vector of header lines with no repeats, and shows it in
 * both the list and the map. Map clicks, map boxes and the public select calls all go through
 * select, which normalises the lines and hands them to the list and then the map. The list's own
 * edits skip that step. show_on_map rebuilds every mark, updates the count that screen readers
 * hear and emits changed.
 */
#include "unit_editor/selected_units.hpp"

#include "unit_editor/map_marker.hpp"
#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/placement_map.hpp"
#include "unit_editor/unit_list.hpp"
#include "window_logic/other_units.hpp"
#include "window_support/mission_text.hpp"
#include "window_support/twips.hpp"

#include <QAccessible>
#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace kestrel {
namespace {

// The two overloads let the binary_search comparator in show_units take an int and a SectionUnit
// in either order.
int header_line_of(int line) {
    return line;
}

int header_line_of(const SectionUnit& unit) {
    return unit.header_line;
}

// From the marker's top-left corner to its middle.
int to_middle_pixels() {
    return pixels_from_twips(marker_start.width) / 2;
}

// Finds the marker's top-left corner from the unit's position, then moves to its middle in area
// pixels; toggle_at measures the pointer's distance from here.
QPoint centre_of(const SectionUnit& unit) {
    const MarkerSpot spot = marker_spot_for(unit.x_position, unit.y_position);
    return {area_pixels_from_twips(spot.left_twips) + to_middle_pixels(),
            area_pixels_from_twips(spot.top_twips) + to_middle_pixels()};
}

// A point of the map as the marker's top-left corner would stand with its middle there.
MarkerSpot spot_of(QPoint twips) {
    // Example: if the marker were 240 twips wide, the point (1000, 500) would give the spot (880,
    // 380).
    const double half = marker_start.width / 2.0;
    return {twips.x() - half, twips.y() - half};
}

} // namespace

QString units_of_difficulty(std::size_t count, const QString& difficulty) {
    if (count == 1)
        return QCoreApplication::translate("SelectedUnits", "1 Unit (%1)").arg(difficulty);
    return QCoreApplication::translate("SelectedUnits", "%1 Units (%2)").arg(count).arg(difficulty);
}

SelectedUnits::SelectedUnits(UnitList& list, PlacementMap& map, QObject* parent)
    : QObject(parent), list_(list), map_(map) {
    connect(&list_, &UnitList::selectionEdited, this, &SelectedUnits::take_from_list);
    connect(&map_, &PlacementMap::selectionClicked, this, &SelectedUnits::toggle_at);
    connect(&map_, &PlacementMap::boxDrawn, this, &SelectedUnits::select_in_box);
}

void SelectedUnits::show_units(std::vector<SectionUnit> units, int shown_header_line) {
    units_ = std::move(units);
    shown_ = shown_header_line;
    // The units stand in file order.
    std::erase_if(selected_, [this](int line) {
        // binary_search needs units_ sorted by header line. erase_if keeps the survivors in their
        // order, so selected_ stays sorted for show_on_map.
        return !std::binary_search(
            units_.begin(), units_.end(), line,
            [](const auto& a, const auto& b) { return header_line_of(a) < header_line_of(b); });
    });
    list_.show_units(units_);
    show_selection();
}

void SelectedUnits::follow_shown(int shown_header_line) {
    shown_ = shown_header_line;
    // A header line below 1 means no unit is shown, so nothing stays selected. Neither branch
    // redraws the list or the map.
    if (shown_header_line < 1)
        selected_.clear();
    else if (!list_choosing_)
        selected_ = {shown_header_line};
}

void SelectedUnits::choose_from_list(const std::function<void()>& choose) {
    // The flag is true only while choose runs, so follow_shown leaves the list's own selection in
    // place for that call alone.
    list_choosing_ = true;
    choose();
    list_choosing_ = false;
}

void SelectedUnits::select(std::vector<int> header_lines) {
    // Sorting and dropping repeats keep selected_ sorted and unique, which the binary searches
    // rely on; {7, 3, 7} becomes {3, 7}.
    std::sort(header_lines.begin(), header_lines.end());
    header_lines.erase(std::unique(header_lines.begin(), header_lines.end()), header_lines.end());
    selected_ = std::move(header_lines);
    show_selection();
}

void SelectedUnits::select_all() {
    std::vector<int> all;
    for (const SectionUnit& unit : units_)
        all.push_back(unit.header_line);
    select(std::move(all));
}

void SelectedUnits::select_like_shown(Likeness likeness) {
    if (const std::vector<int> like = units_like(units_, shown_, likeness); !like.empty())
        select(like);
}

// The list shows what it selected itself; its current row may be moving still.
void SelectedUnits::take_from_list() {
    // The lines are taken as the list gives them, without going through select, so the list is not
    // asked to select them again.
    selected_ = list_.selected_units();
    show_on_map();
}

void SelectedUnits::toggle_at(QPoint twips) {
    // A little more than a mark itself: a pointer is hard to hold on five pixels.
    constexpr int reach = 5;
    // The click and the unit centres are compared in area pixels.
    const QPoint at(area_pixels_from_twips(twips.x()), area_pixels_from_twips(twips.y()));
    const SectionUnit* nearest = nullptr;
    // Starting at 26 admits squared distances up to 25. A centre 3 and 4 pixels off (9 + 16 = 25)
    // is within reach; one 4 and 4 off (32) is not. The strict < keeps the first of several
    // equally near units.
    int nearest_distance = reach * reach + 1;
    for (const SectionUnit& unit : units_) {
        if (!unit.has_position)
            continue;
        const QPoint apart = centre_of(unit) - at;
        if (const int distance = QPoint::dotProduct(apart, apart); distance < nearest_distance) {
            nearest = &unit;
            nearest_distance = distance;
        }
    }
    if (!nearest)
        return;
    // Toggling works on a copy. An added line goes to the end, and select sorts it back into
    // place.
    std::vector<int> lines = selected_;
    if (const auto found = std::find(lines.begin(), lines.end(), nearest->header_line);
        found != lines.end())
        lines.erase(found);
    else
        lines.push_back(nearest->header_line);
    select(std::move(lines));
}

void SelectedUnits::select_in_box(QPoint corner_twips, QPoint opposite_corner_twips) {
    select(units_in_box(units_, spot_of(corner_twips), spot_of(opposite_corner_twips)));
}

void SelectedUnits::show_selection() {
    list_.select_units(selected_, shown_);
    show_on_map();
}

void SelectedUnits::show_on_map() {
    std::vector<OtherUnitMark> marks;
    for (const SectionUnit& unit : units_) {
        // Only units drawn beside the shown one get a mark, and each mark records whether its unit
        // is selected.
        if (!drawn_beside(unit, shown_))
            continue;
        marks.push_back(
            {centre_of(unit), owned_by_user(unit.owner), unit.header_line,
             tr("Unit %1: %2").arg(text_from_mission(unit.number), text_from_mission(unit.type)),
             text_from_mission(unit.number),
             std::binary_search(selected_.begin(), selected_.end(), unit.header_line)});
    }
    map_.other_units()->set_marks(std::move(marks));
    const QString said = selected_.size() == 1 ? tr("1 unit selected")
                                               : tr("%1 units selected").arg(selected_.size());
    // Screen readers are told only when the count text changes, so redraws with the same count
    // stay silent.
    if (list_.accessibleDescription() != said) {
        list_.setAccessibleDescription(said);
        QAccessibleEvent event(&list_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    emit changed();
}

} // namespace kestrel
