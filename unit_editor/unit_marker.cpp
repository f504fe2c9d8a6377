#include "unit_editor/unit_marker.hpp"

#include "document/number_text.hpp"
#include "unit_editor/group_mover.hpp"
#include "unit_editor/map_marker.hpp"
#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/placement_map.hpp"
#include "window_logic/marker_placement.hpp"
#include "window_support/held_values.hpp"
#include "window_support/twips.hpp"

#include <QCursor>
#include <QLineEdit>
#include <QToolTip>

namespace kestrel {

UnitMarker::UnitMarker(QWidget& window, PlacementMap& map, MapMarker& widget, Fields fields,
                       HeldValues& held_values, FilledPosition filled_position)
    : QObject(&window), map_(map), fields_(fields), held_values_(held_values),
      filled_position_(std::move(filled_position)), widget_(widget) {
    widget_.set_fill_colour(other_unit_colour);
    carrying_ = std::make_unique<MarkerCarrying>(
        window, map, [this] { return place(); }, [this](const MarkerPlace& at) { put_at(at); });
    connect(&map, &PlacementMap::clicked, this, &UnitMarker::map_clicked);
    connect(&map, &PlacementMap::clickKeyPressed, this, &UnitMarker::key_clicked);
    connect(&map, &PlacementMap::pointerMoved, this, &UnitMarker::pointer_moved);
    connect(&map, &PlacementMap::nudged, this, &UnitMarker::nudge);
    describe();
}

UnitMarker::~UnitMarker() = default;

void UnitMarker::move_groups_with(GroupMover& mover) {
    group_ = &mover;
    connect(&mover, &GroupMover::groupChanged, this, &UnitMarker::describe);
    describe();
}

bool UnitMarker::carried() const {
    return carrying_->carried();
}

void UnitMarker::describe() {
    QString where = tr("No unit is shown.");
    if (!unit_number_.isEmpty()) {
        const QString owner = owned_by_user(held_values_.value_of(*fields_.owner))
                                  ? tr("yours")
                                  : tr("player %1's").arg(fields_.owner->text());
        where =
            tr("Unit %1, %2, stands at X %3, Y %4.")
                .arg(unit_number_, owner, fields_.x_position->text(), fields_.y_position->text());
    }
    if (carried())
        where += tr(" Its marker is carried: the arrow keys move it, Space puts it down, "
                    "Escape puts it back.");
    else if (group_ && group_->moves_on_keys())
        where += tr(" The arrow keys move the %1 units selected, Space picks up the marker.")
                     .arg(group_->units_on_keys());
    else
        where += tr(" The arrow keys move its marker, Space picks it up.");
    map_.setAccessibleDescription(where);
}

void UnitMarker::toggle() {
    carrying_->toggle();
    describe();
}

void UnitMarker::map_clicked(QPoint twips) {
    if (!carried()) {
        const QPoint area_pixels(area_pixels_from_twips(twips.x()),
                                 area_pixels_from_twips(twips.y()));
        if (const auto mark = map_.other_units()->mark_at(area_pixels)) {
            emit otherUnitChosen(mark->header_line, mark->number);
            return;
        }
    }
    // The group moves as one step; the marker follows it there from the mission.
    if (carries_group()) {
        carrying_->put_back();
        describe();
        group_->drop_at(twips);
        return;
    }
    toggle();
}

void UnitMarker::key_clicked() {
    if (carries_group()) {
        const QPoint to = widget_.pos();
        carrying_->put_back();
        describe();
        const QPoint moved = to - widget_.pos();
        group_->nudge(moved.x(), moved.y());
        return;
    }
    toggle();
}

bool UnitMarker::carries_group() const {
    return carried() && group_ && group_->moves_with_marker();
}

void UnitMarker::pointer_moved(QPoint twips) {
    if (!carried()) {
        const QPoint area_pixels(area_pixels_from_twips(twips.x()),
                                 area_pixels_from_twips(twips.y()));
        const auto mark = map_.other_units()->mark_at(area_pixels);
        if (mark)
            QToolTip::showText(QCursor::pos(), mark->label, &map_);
        else
            QToolTip::hideText();
        map_.setCursor(mark ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    set_position(map_position_text(twips.x()), map_position_text(twips.y()));
    widget_.move(area_pixels_from_twips(twips.x()), area_pixels_from_twips(twips.y()));
}

// One map pixel is fifteen twips, thirty map units.
void UnitMarker::nudge(int right_pixels, int down_pixels) {
    if (!carried() && group_ && group_->moves_on_keys()) {
        group_->nudge(right_pixels, down_pixels);
        return;
    }
    // The fields stand for all the units: the marker alone moves until it is put down.
    if (carries_group()) {
        widget_.move(widget_.pos() + QPoint(right_pixels, down_pixels));
        return;
    }
    const auto moved = [](const std::string& text, int pixels) {
        return decimal_text(numeric_value(text) + 2.0 * twips_from_pixels(pixels),
                            Precision::double_precision);
    };
    const std::string x = held_values_.value_of(*fields_.x_position);
    const std::string y = held_values_.value_of(*fields_.y_position);
    set_position(right_pixels ? moved(x, right_pixels) : x,
                 down_pixels ? moved(y, down_pixels) : y);
    if (carried())
        place_at_fields();
}

void UnitMarker::set_position(const std::string& x, const std::string& y) {
    held_values_.show(*fields_.y_position, y);
    held_values_.show(*fields_.x_position, x);
    describe();
}

void UnitMarker::place_at_fields() {
    // A carried marker follows the keys through the fields.
    if (group_ && !carried() && group_->moves_with_marker()) {
        // Two map units a twip.
        if (const auto at = group_->shown_place())
            widget_.move(area_pixels_from_twips(at->x / 2), area_pixels_from_twips(at->y / 2));
        return;
    }
    const std::string x = held_values_.value_of(*fields_.x_position);
    const std::string y = held_values_.value_of(*fields_.y_position);
    const auto [filled_x, filled_y] = filled_position_();
    if (!places_marker(x, filled_x) || !places_marker(y, filled_y))
        return;
    const MarkerSpot spot = marker_spot_for(x, y);
    widget_.move(area_pixels_from_twips(spot.left_twips), area_pixels_from_twips(spot.top_twips));
}

void UnitMarker::follow_fields() {
    describe();
    widget_.set_fill_colour(
        owned_by_user(held_values_.value_of(*fields_.owner)) ? own_unit_colour : other_unit_colour);
    if (!carried())
        place_at_fields();
}

void UnitMarker::follow_unit(const QString& unit_number) {
    unit_number_ = unit_number;
    follow_fields();
    // Even a carried marker goes to the unit looked up.
    if (carried())
        place_at_fields();
    // A unit looked up while the marker is carried is where Escape puts it back.
    carrying_->restart_at_unit();
}

MarkerPlace UnitMarker::place() const {
    return {widget_.pos(), held_values_.value_of(*fields_.x_position),
            held_values_.value_of(*fields_.y_position)};
}

void UnitMarker::put_at(const MarkerPlace& place) {
    set_position(place.x_position, place.y_position);
    widget_.move(place.marker);
}

} // namespace kestrel
