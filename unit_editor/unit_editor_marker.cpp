#include "unit_editor/unit_editor_window.hpp"

#include "document/number_text.hpp"
#include "unit_editor/map_marker.hpp"
#include "unit_editor/other_unit_marks.hpp"
#include "unit_editor/placement_map.hpp"
#include "window_logic/marker_placement.hpp"
#include "window_support/twips.hpp"

#include <QCursor>
#include <QLineEdit>
#include <QToolTip>

// The unit's marker on the placement map: picked, carried, nudged, and following the fields.
namespace kestrel {

void UnitEditorWindow::describe_map() {
    QString place = tr("No unit is shown.");
    if (base_line_ >= 1) {
        const QString owner = owned_by_user(held_values().value_of(*owner_))
                                  ? tr("yours")
                                  : tr("player %1's").arg(owner_->text());
        place = tr("Unit %1, %2, stands at X %3, Y %4.")
                    .arg(unit_number_->text(), owner, x_position_->text(), y_position_->text());
    }
    place += carrying_->carried()
                 ? tr(" Its marker is carried: the arrow keys move it, Space puts it down, "
                      "Escape puts it back.")
                 : tr(" The arrow keys move its marker, Space picks it up.");
    placement_map_->setAccessibleDescription(place);
}

void UnitEditorWindow::map_clicked(QPoint twips) {
    if (!carrying_->carried()) {
        const QPoint area_pixels(area_pixels_from_twips(twips.x()),
                                 area_pixels_from_twips(twips.y()));
        if (const auto mark = placement_map_->other_units()->mark_at(area_pixels)) {
            choose_number(mark->number);
            return;
        }
    }
    carrying_->toggle();
    describe_map();
}

void UnitEditorWindow::pointer_moved(QPoint twips) {
    if (!carrying_->carried()) {
        const QPoint area_pixels(area_pixels_from_twips(twips.x()),
                                 area_pixels_from_twips(twips.y()));
        const auto mark = placement_map_->other_units()->mark_at(area_pixels);
        if (mark)
            QToolTip::showText(QCursor::pos(), mark->label, placement_map_);
        else
            QToolTip::hideText();
        placement_map_->setCursor(mark ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    set_position(map_position_text(twips.x()), map_position_text(twips.y()));
    marker_->move(area_pixels_from_twips(twips.x()), area_pixels_from_twips(twips.y()));
}

// One map pixel is fifteen twips, thirty map units.
void UnitEditorWindow::nudge_marker(int right_pixels, int down_pixels) {
    const auto moved = [](const std::string& text, int pixels) {
        return decimal_text(numeric_value(text) + 2.0 * twips_from_pixels(pixels),
                            Precision::double_precision);
    };
    const std::string x = held_values().value_of(*x_position_);
    const std::string y = held_values().value_of(*y_position_);
    set_position(right_pixels ? moved(x, right_pixels) : x,
                 down_pixels ? moved(y, down_pixels) : y);
    if (carrying_->carried())
        place_marker_at_fields();
}

void UnitEditorWindow::set_position(const std::string& x, const std::string& y) {
    held_values().show(*y_position_, y);
    held_values().show(*x_position_, x);
    describe_map();
}

// A position that is not a number leaves the marker where it stands.
void UnitEditorWindow::place_marker_at_fields() {
    const std::string x = held_values().value_of(*x_position_);
    const std::string y = held_values().value_of(*y_position_);
    if (!is_number(x) || !is_number(y))
        return;
    const MarkerSpot spot = marker_spot_for(x, y);
    marker_->move(area_pixels_from_twips(spot.left_twips), area_pixels_from_twips(spot.top_twips));
}

void UnitEditorWindow::marker_from_fields() {
    describe_map();
    marker_->set_fill_colour(owned_by_user(held_values().value_of(*owner_)) ? own_unit_colour
                                                                            : other_unit_colour);
    if (!carrying_->carried())
        place_marker_at_fields();
}

void UnitEditorWindow::marker_from_unit() {
    marker_from_fields();
    // Even a carried marker goes to the unit looked up.
    if (carrying_->carried())
        place_marker_at_fields();
    // A unit looked up while the marker is carried is where Escape puts it back.
    carrying_->unit_shown();
}

MarkerPlace UnitEditorWindow::marker_place() const {
    return {marker_->pos(), held_values().value_of(*x_position_),
            held_values().value_of(*y_position_)};
}

void UnitEditorWindow::put_marker_at(const MarkerPlace& place) {
    set_position(place.x_position, place.y_position);
    marker_->move(place.marker);
}

bool UnitEditorWindow::marker_carried() const {
    return carrying_->carried();
}

} // namespace kestrel
