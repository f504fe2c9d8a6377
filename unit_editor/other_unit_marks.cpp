/*
 * Draws faint circles for the units other than the shown one, and finds the mark under a pointer.
 * set_marks repaints only when the list differs. mark_at scans every mark for the nearest one
 * within five pixels. paintEvent draws each selected mark's ring before its fill, so the mark sits
 * on top of its ring. Colours are the marker's own and other colours with lowered alpha.
 */
#include "unit_editor/other_unit_marks.hpp"

#include "unit_editor/map_marker.hpp"
#include "unit_editor/placement_map.hpp"

#include <QPainter>

namespace kestrel {
namespace {

// Half the size of the unit's own marker, and pale, so that the unit shown stands out.
constexpr double mark_radius = 2.5;
// Alpha is out of 255: the fill lets the map show through, and the firmer outline keeps the mark's
// edge visible.
constexpr int fill_alpha = 90;
constexpr int outline_alpha = 180;
// The ring's radius is twice the mark's, leaving a band of map between the ring and the mark.
constexpr double selected_ring_radius = 5;

QColor faint(QColor colour, int alpha) {
    // The colour is taken by value, so the shared marker constants stay opaque.
    colour.setAlpha(alpha);
    return colour;
}

QColor colour_of(bool owned_by_user) {
    return owned_by_user ? own_unit_colour : other_unit_colour;
}

} // namespace

QColor OtherUnitMarks::outline_colour(bool owned_by_user) {
    return faint(colour_of(owned_by_user), outline_alpha);
}

OtherUnitMarks::OtherUnitMarks(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OtherUnitMarks::set_marks(std::vector<OtherUnitMark> marks) {
    // Equality compares every member, including label, number and selected, so any change to these
    // repaints.
    if (marks == marks_)
        return;
    marks_ = std::move(marks);
    update();
}

std::optional<OtherUnitMark> OtherUnitMarks::mark_at(QPoint area_pixels) const {
    // A little more than the mark itself: a pointer is hard to hold on five pixels.
    constexpr int reach = 5;
    std::optional<OtherUnitMark> nearest;
    // Squared distances avoid a square root. Starting one past 25 admits a mark exactly five
    // pixels away: an offset of (3,4) gives 25, which is less than 26.
    int nearest_distance = reach * reach + 1;
    for (const OtherUnitMark& mark : marks_) {
        const QPoint apart = mark.centre - area_pixels;
        const int distance = QPoint::dotProduct(apart, apart);
        // The comparison is strict, so among marks at equal distance the first in the list wins.
        if (distance < nearest_distance) {
            nearest = mark;
            nearest_distance = distance;
        }
    }
    return nearest;
}

void OtherUnitMarks::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen selected_ring(map_ink(palette()), 2);
    for (const OtherUnitMark& mark : marks_) {
        if (mark.selected) {
            painter.setPen(selected_ring);
            painter.setBrush(Qt::NoBrush);
            // Adding 0.5 puts the centre in the middle of the centre pixel rather than at its
            // corner.
            painter.drawEllipse(QPointF(mark.centre) + QPointF(0.5, 0.5), selected_ring_radius,
                                selected_ring_radius);
        }
        painter.setPen(QPen(outline_colour(mark.owned_by_user), 1));
        painter.setBrush(faint(colour_of(mark.owned_by_user), fill_alpha));
        painter.drawEllipse(QPointF(mark.centre) + QPointF(0.5, 0.5), mark_radius, mark_radius);
    }
}

} // namespace kestrel
